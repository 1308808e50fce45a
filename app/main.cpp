// The kelvaris program. `play` runs the game headless (app/Play.h).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "app/Play.h"
#include "engine/core/Settings.h"

namespace {

constexpr const char* kSettingsFile = "kelvaris.settings.json";

// The default settings file: the one in the working directory, else the one the build put beside the
// program.
std::string DefaultSettingsPath() {
  std::error_code ec;
  if (std::filesystem::exists(kSettingsFile, ec)) return kSettingsFile;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto beside = exe.parent_path() / kSettingsFile;
    if (std::filesystem::exists(beside, ec)) return beside.string();
  }
  return kSettingsFile;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Kelvaris client"};
  app.require_subcommand(1);

  auto* play = app.add_subcommand("play", "Run the game headless, from the intro to the stage line");
  kelvaris::app::PlayOptions options;
  std::string settingsPath;
  play->add_option("--seconds", options.seconds, "How long to play, in game seconds")
      ->check(CLI::NonNegativeNumber);
  play->add_flag("--realtime", options.realtime, "Pace frames by the wall clock instead of fast-forwarding");
  play->add_option("--settings", settingsPath,
                   "Settings file (JSON); default kelvaris.settings.json here, else beside the program");

  CLI11_PARSE(app, argc, argv);

  if (settingsPath.empty()) settingsPath = DefaultSettingsPath();
  if (auto loaded = engine::Settings::LoadFile(settingsPath)) {
    options.settings = std::move(*loaded);
  } else {
    std::fprintf(stderr, "kelvaris: no settings read from %s; running on the defaults\n", settingsPath.c_str());
  }
  options.contentDir = kelvaris::app::FindContentDir();
  kelvaris::app::PlaySession session(std::move(options));
  return session.Run();
}
