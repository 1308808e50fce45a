// The kelvaris program. `play` runs the client headless.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "flow/GameScenes.h"
#include "ui_kit/StockPopups.h"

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

  auto* play = app.add_subcommand("play", "Run the client headless");
  double seconds = 10.0;
  bool realtime = false;
  std::string settingsPath;
  play->add_option("--seconds", seconds, "How long to run, in game seconds")->check(CLI::NonNegativeNumber);
  play->add_flag("--realtime", realtime, "Pace frames by the wall clock instead of fast-forwarding");
  play->add_option("--settings", settingsPath,
                   "Settings file (JSON); default kelvaris.settings.json here, else beside the program");

  CLI11_PARSE(app, argc, argv);

  if (settingsPath.empty()) settingsPath = DefaultSettingsPath();
  engine::Settings settings;
  if (auto loaded = engine::Settings::LoadFile(settingsPath)) settings = std::move(*loaded);
  engine::Engine eng(std::move(settings));

  RegisterStockPopups();
  kelvaris::scenes::Register();
  engine::SceneManager::LoadScene(0);

  engine::RunResult r = realtime ? engine::RunRealtime(eng, seconds) : engine::RunFastForward(eng, seconds);
  std::printf("kelvaris %s: ran %lld frames over %.2f s in scene '%s'%s\n", engine::Application::version().c_str(),
              static_cast<long long>(r.frames), r.seconds, engine::SceneManager::GetActiveSceneName().c_str(),
              r.quit ? " (quit)" : "");
  return 0;
}
