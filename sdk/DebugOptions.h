#pragma once
// The developer's test shortcuts, one debug-panel button each. They change the player's data and save
// the changed record on the device (nothing uploads until the next full save), or toggle canvases.
// Built only with the debug options (KELVARIS_DEBUG_OPTIONS); the game itself never calls them.
#include <cstdint>

namespace engine::ui {
class DebugPanel;
}

class DebugOptions {
 public:
  static constexpr int32_t kFirstPetId = 1;
  static constexpr int32_t kLastPetId = 21;
  static constexpr int32_t kNewCharacter = 5;
  static constexpr int32_t kSpecialSkillTypes[2] = {100, 101};
  static constexpr int32_t kSpecialSkillCards = 100;
  static constexpr int32_t kHalloweenCnt = 1500;
  static constexpr int32_t kPvpPoint = 233;
  static constexpr int32_t kLevelMaxExp = 1000000;
  static constexpr int32_t kLastSetItemId = 24;

  // Lists every option below on the panel, in this order.
  void Register(engine::ui::DebugPanel& panel);

  // Pets 1..21 one level up each, then the pet record's save.
  void GetNewPets();
  // Hero 5 owned (no change when already owned), then the user record's save.
  void GetNewCharacter();
  // The reveal of skill types 100 and 101 with 100 cards each; the records are not changed.
  void GetSpecialSkill();
  void AddHalloweenCnt();
  void AddPvpPoint();
  // Points below 0 become 0.
  void SubPvpPoin();
  void LEVEL_MAX();
  // A level-100 grade-5 set item of every item id 0..24, two of each accessory, then the item save.
  void SET_ITEM_ADD();
  // Shows or hides the menu canvas and the skill-button canvas, each the other way round.
  void UI_REMOVE();
};
