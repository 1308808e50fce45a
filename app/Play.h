#pragma once
// `kelvaris play`: the whole game on a headless engine, from the intro to the endless stage line, against
// the game server the settings name or, without one, a development server started in-process on a
// loopback port (its records under <app.data_dir>/devserver, so progress persists). That server is also the
// studio analytics service ("sdk.ZndEvent.host" unless the settings name one), given the client's app key
// (or a key of the run's own when the settings hold none).
//
// The session acts only where a player must (the guest button when the sign-in buttons show, the start
// button when it appears), watches the game and prints one line per stage start and a summary. After the
// game time it sends the app to the background, as a phone would (the offline stamp and the full save),
// steps until the save's answer is in and quits. Fast-forward never runs ahead of the network: a frame
// with a request in flight first waits for it in real time, up to the request's time-out.
//
// With no "chat.url" it also starts the world chat's broker under <app.data_dir>/chat; when that fails the
// chat stays offline and the road goes on.
//
// Exit codes: 0 done; 1 the road stopped (a message box, no start button in time, the server did not start).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Settings.h"

namespace engine {
class Engine;
}
namespace kelvaris::devserver {
class DevServer;
}

namespace kelvaris::app {

struct PlayOptions {
  double seconds = 300.0;  // game seconds
  bool realtime = false;   // pace frames by the wall clock
  float step = 1.0f / 60.0f;
  engine::Settings settings;
  // The game content (spec, texts, art and clip lists, skeletons) for the development server and the engine.
  std::string contentDir = "content";
  // Where the lines go; stdout when empty.
  std::function<void(std::string_view line)> print;
  // Called with the in-process server before the engine starts (tests set faults and its clock here).
  std::function<void(devserver::DevServer&)> onServer;
  // Called after every frame with its step (tests move their manual clocks here).
  std::function<void(float dt)> onStep;
  // The save's answer is waited for this much game time at most, the start button this long from launch.
  double saveWaitSeconds = 30.0;
  double startWaitSeconds = 60.0;
};

struct PlaySummary {
  int32_t uid = 0;
  int32_t stagesStarted = 0;
  int32_t stagesCleared = 0;  // starts one stage above the one before
  int64_t firstStage = 0;     // the stage number of the first start
  int64_t bestStage = 0;
  int64_t lastStage = 0;
  int64_t savedStage = 0;  // the stage number the final save carried
  int64_t goldEarned = 0;  // increases only: spending is not subtracted
  int64_t jewelsEarned = 0;
  int64_t localSaves = 0;  // frames whose end wrote the player's stores
  int32_t fullSavesSent = 0;
  int32_t fullSavesAccepted = 0;
  int32_t contentGets = 0;  // spec and text downloads from the in-process server
  double wallSeconds = 0.0;
  double gameSeconds = 0.0;
  int64_t frames = 0;
  double firstWaveWallSeconds = -1.0;  // wall time from launch to the first group of the first stage
  std::string stopReason;              // why the road stopped ("" when it did not)
};

class PlaySession {
 public:
  explicit PlaySession(PlayOptions options);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Starts the server (when the settings name none) and the engine and loads the intro; false (with the
  // reason in the summary) when the server cannot start.
  bool Start();
  // Steps one frame of the options' step, waiting first for the network in fast-forward.
  void Step();
  // The whole run: Start, the road for the game time, the final pause and save; the exit code.
  int Run();

  const PlaySummary& summary() const { return summary_; }
  // The in-process server; null when the settings name one.
  devserver::DevServer* server() const;
  engine::Engine* engine() const;
  // The lobby's first stage has summoned its first group.
  bool InBattle() const;

 private:
  struct State;
  void StartChatBroker(engine::Settings& settings);
  void Observe();
  void PrintLine(const std::string& line) const;
  void PrintSummary() const;
  // What is on screen when the road stops: the open message boxes' texts.
  std::string ScreenText() const;
  bool Stopped();
  void FinalSave();

  PlayOptions options_;
  PlaySummary summary_;
  std::unique_ptr<State> state_;
};

// A file or folder the program reads (its settings file, the content folder): the one in the working
// directory, else the one beside the program; the name itself when neither exists.
std::string FindNearby(const std::string& name);

}  // namespace kelvaris::app
