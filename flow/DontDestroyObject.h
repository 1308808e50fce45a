#pragma once
// The persistent root of the intro scene: the managers both scenes use sit under it, so they live
// through the switch to the lobby and are replaced only by the full restart. A copy brought by a
// reloaded intro scene takes itself out at creation, and the registered root with its managers serves.
#include "framework/SceneObjectSingleton.h"

class DontDestroyObject : public SceneObjectSingleton<DontDestroyObject> {
 protected:
  void Awake() override;
  void Start() override;
};
