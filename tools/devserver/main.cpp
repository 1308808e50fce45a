// kelvaris-devserver: the development game server and content server as a program. Serves until
// interrupted (Ctrl-C or SIGTERM).
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/devserver/DevServer.h"

// Exits with 0 after a signal, 1 when the server could not start and 2 when the settings file does
// not load.
int main(int argc, char** argv) {
  using kelvaris::devserver::DevServer;
  using kelvaris::devserver::ServerSettings;

  CLI::App app{"Kelvaris development game server and content server"};
  DevServer::Options options;
  std::string settingsPath;
  std::string contentDir;
  app.add_option("--port", options.port, "Port to listen on (0: any free port)")->check(CLI::Range(0, 65535));
  app.add_option("--host", options.host, "Address to listen on");
  app.add_option("--data", options.dataDir, "Folder of the server's database (default: in memory)");
  app.add_option("--settings", settingsPath, "Settings and seed file (JSON; default: built-in settings)");
  app.add_option("--content", contentDir, "Folder of the content files (overrides the settings)");
  // The macro returns from main itself on a bad option or on --help, so nothing below runs then.
  CLI11_PARSE(app, argc, argv);

  if (!settingsPath.empty()) {
    std::string error;
    auto loaded = ServerSettings::LoadFile(settingsPath, error);
    if (!loaded) {
      std::fprintf(stderr, "kelvaris-devserver: %s\n", error.c_str());
      return 2;
    }
    options.settings = std::move(*loaded);
  }
  // Has to follow the settings file, because loading it replaces options.settings as a whole.
  if (!contentDir.empty()) options.settings.contentDir = contentDir;
  if (!std::filesystem::is_directory(options.settings.contentDir)) {
    std::fprintf(stderr, "kelvaris-devserver: warning: no content folder at %s\n", options.settings.contentDir.c_str());
  }

  // The serving threads inherit this mask, so the signals reach sigwait below.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Must come before the server is built: a thread started earlier would leave the signals
  // unblocked, and one delivered there could end the process without reaching Stop.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  DevServer server(options);
  if (!server.running()) {
    std::fprintf(stderr, "kelvaris-devserver: %s\n", server.error().c_str());
    return 1;
  }
  std::printf("kelvaris-devserver listening on %s (content %s, data %s)\n", server.BaseUrl().c_str(),
              options.settings.contentDir.c_str(), options.dataDir.empty() ? "in memory" : options.dataDir.c_str());
  // Output to a pipe or file is buffered, and the line would otherwise sit unseen for as long as
  // sigwait blocks.
  std::fflush(stdout);

  int received = 0;
  // A signal that arrived since the mask was set is still pending and is taken at once.
  sigwait(&signals, &received);
  std::printf("kelvaris-devserver stopping\n");
  server.Stop();
  return 0;
}
