#pragma once
// A player-data store that counts the user and item records' local saves, for cases that check a change
// was saved:
//
//   GameTest({.player = Player::New, .makeData = kelvaris::testing::SavingData::Make})
#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"

namespace kelvaris::testing {

class SavingData : public MNData {
 public:
  void SaveUserDataLocal(bool log = false) override {
    ++saves;
    MNData::SaveUserDataLocal(log);
  }
  void SaveUserItemDataLocal(bool log = false) override {
    ++itemSaves;
    MNData::SaveUserItemDataLocal(log);
  }
  int saves = 0;
  int itemSaves = 0;

  static MNData* Make(engine::SceneObject& root) { return root.AddComponent<SavingData>(); }
};

}  // namespace kelvaris::testing
