#pragma once
// Turns the status of the start-up version answer into a blocking message box (new version to
// install, server maintenance, suspended account), or lets the start-up go on.
#include <functional>

#include "framework/SceneObjectSingleton.h"

class VersionInfo;

class GameDataManager : public SceneObjectSingleton<GameDataManager> {
 public:
  GameDataManager();

  // True when the start-up may go on. Status 1 (store page), 3 and 5 (quit) hide the loading popup,
  // show a message box that only its confirm button closes, and answer false.
  bool HandleVersionDta(const VersionInfo& info);

 private:
  std::function<void()> openMarket_;
  std::function<void()> quit_;
};
