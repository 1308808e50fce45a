// The kelvaris program. `play` runs the game headless (app/Play.h).
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Play.h"
#include "engine/core/Settings.h"

int main(int argc, char** argv) {
  CLI::App app{"Kelvaris client"};
  app.require_subcommand(1);

  auto* play = app.add_subcommand("play", "Run the game headless, from the intro to the stage line");
  kelvaris::app::PlayOptions options;
  std::string settingsPath;
  play->add_option("--seconds", options.seconds, "How long to play, in game seconds")->check(CLI::NonNegativeNumber);
  play->add_flag("--realtime", options.realtime, "Pace frames by the wall clock instead of fast-forwarding");
  play->add_option("--settings", settingsPath,
                   "Settings file (JSON); default kelvaris.settings.json here, else beside the program");

  CLI11_PARSE(app, argc, argv);

  if (settingsPath.empty()) settingsPath = kelvaris::app::FindNearby("kelvaris.settings.json");
  if (auto loaded = engine::Settings::LoadFile(settingsPath)) {
    options.settings = std::move(*loaded);
  } else {
    std::fprintf(stderr, "kelvaris: no settings read from %s; running on the defaults\n", settingsPath.c_str());
  }
  options.contentDir = kelvaris::app::FindNearby("content");
  kelvaris::app::PlaySession session(std::move(options));
  return session.Run();
}
