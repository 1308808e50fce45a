#pragma once
// The intro scene against the development server, for the start-up and sign-in tests: the fixture's
// intro waits for the ad service and sends nothing, so a case sets the server up and then launches.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/player/ConfigType.h"
#include "data/player/MNData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "flow/IntroUI.h"
#include "framework/AppRestart.h"
#include "sdk/AdManager.h"
#include "testing/GameTest.h"
#include "tools/devserver/DevServer.h"
#include "ui_kit/LoadingPop.h"
#include "ui_kit/MessagePop.h"

namespace kelvaris::testing {

class IntroTest : public GameTest {
 protected:
  IntroTest() : IntroTest(Options{}) {}
  // Extra options: the settings hook and the player's record component.
  explicit IntroTest(Options extra)
      : GameTest({.backend = Backend::DevServer,
                  .popups = true,
                  .scenes = Scenes::Intro,
                  .holdAds = true,
                  .makeData = std::move(extra.makeData),
                  .settings = std::move(extra.settings)}),
        server(fixture.server()) {
    Frames(1);  // that intro starts and waits
  }

  static IntroUI* Intro() {
    engine::SceneObject* canvas = engine::SceneObject::Find("IntroCanvas");
    return canvas ? canvas->GetComponent<IntroUI>() : nullptr;
  }
  static std::vector<MessagePop*> Boxes() { return engine::FindObjectsOfType<MessagePop>(); }
  // The settings rows are stored and the loading popup is down.
  static bool SettingsStored() {
    return MNData::ins && MNData::ins->GetConfig(ConfigType::user_level_max) && !LoadingPop::instance;
  }

  // A new launch: the full restart, with new managers over the same stores.
  void Launch() {
    Zandrel::AdManager::Instance().holdInit = false;
    kelvaris::app::FullRestart();
    Frames(2);
  }
  void ReachSettings() { Pump(SettingsStored); }
  void WaitForBox() {
    Pump([] { return !Boxes().empty(); });
    Frames(6);  // shown
  }
  size_t Gets(const char* file) const { return server.RequestCount(file); }

  devserver::DevServer& server;
};

}  // namespace kelvaris::testing
