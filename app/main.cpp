// The kelvaris program. `play` runs the game headless (app/Play.h).
//
// Exit codes: those of the session (0 done, 1 the road stopped); 2 a settings file that cannot be used
// (named but missing, unreadable, not JSON, not an object), reported before anything starts.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Play.h"
#include "engine/core/Settings.h"

namespace {

constexpr int kBadSettings = 2;

// The settings of a file, or the reason it cannot serve. A default file that is absent means the built-in
// defaults; a named one must exist.
std::optional<engine::Settings> ReadSettings(const std::string& path, bool named, std::string& reason) {
  std::error_code ec;
  if (!named && !std::filesystem::exists(path, ec)) return engine::Settings();
  return engine::Settings::LoadFile(path, &reason);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Kelvaris client"};
  app.require_subcommand(1);

  auto* play = app.add_subcommand("play", "Run the game headless, from the intro to the stage line");
  kelvaris::app::PlayOptions options;
  std::string settingsPath;
  play->add_option("--seconds", options.seconds, "How long to play, in game seconds")->check(CLI::NonNegativeNumber);
  play->add_flag("--realtime", options.realtime, "Pace frames by the wall clock instead of fast-forwarding");
  play->add_option("--settings", settingsPath,
                   "Settings file (JSON object); default kelvaris.settings.json here, else beside the program");

  CLI11_PARSE(app, argc, argv);

  const bool named = !settingsPath.empty();
  if (!named) settingsPath = kelvaris::app::FindNearby("kelvaris.settings.json");
  std::string reason;
  auto settings = ReadSettings(settingsPath, named, reason);
  if (!settings) {
    std::fprintf(stderr, "kelvaris: settings file %s: %s\n", settingsPath.c_str(), reason.c_str());
    return kBadSettings;
  }
  options.settings = std::move(*settings);
  options.contentDir = kelvaris::app::FindNearby("content");
  kelvaris::app::PlaySession session(std::move(options));
  return session.Run();
}
