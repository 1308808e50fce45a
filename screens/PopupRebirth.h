#pragma once
// The rebirth screen: the rebirth itself (from a cycle best of wave 50 on the main line; it grants
// rebirth stones and restarts the stage line), the rebirth level-up (stones for +5 % attack and HP a
// level) and the eight wing cells (unlocked by rebirth level; wing 8 is a store product).
//
//   rebirth->OnClickLevelUp();  // at level 0: 50 stones, "Lv. 1", "5%" → "10%"
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class CellWing;
namespace engine {
class SkeletonGraphic;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class PopupRebirth : public engine::Component {
 public:
  static constexpr int32_t kRebirthWave = 50;
  static constexpr int32_t kBonusPerLevel = 5;
  static constexpr int32_t kStoreWing = 8;
  static constexpr float kGuideSeconds = 2.0f;
  static constexpr float kLevelUpVolume = 1.5f;
  static constexpr float kRebirthVolume = 2.0f;
  static constexpr float kFxScale = 5.0f;
  static constexpr const char* kSound = "kw_sfx_levelup";
  static constexpr const char* kFxPoolName = "FX_UpgradeStats";

  // The rebirth screen once it was first opened.
  static inline engine::Ref<PopupRebirth> ins;

  // Current and next rebirth level and bonus.
  engine::Ref<engine::ui::Text> _level, _nextLevel, _txtAtk, _txtNextAtk, _txtHp, _txtNextHp;
  // The stone balance, the stones a rebirth now grants, the level-up cost, the cycle's best wave.
  engine::Ref<engine::ui::Text> _txtMyStoneCnt, _txtStoneCnt, _txtNeedCnt, _txtBestWave;
  // Grey while a rebirth is not allowed.
  engine::Ref<engine::ui::Button> _btnRebirth;
  // Wings 1..8 in order.
  std::vector<engine::Ref<CellWing>> _cells;
  engine::Ref<CellWing> _selectCell;
  // The wing pictures of the preview; element i is wing i + 1.
  std::vector<engine::Ref<engine::SceneObject>> _wingList;
  // The equipped hero's preview and where the level-up effect plays.
  engine::Ref<engine::SkeletonGraphic> _skeleton;
  engine::Ref<engine::Transform> _tsFxPos;
  // Shown for 2 s at the first level-up of each opening.
  engine::Ref<engine::SceneObject> _goLvUpGuid;
  bool _guid = false;

  // Redraws the cells and rebinds their buttons, selects the selected cell again, redraws the stats.
  void Init();
  // The store-price hook of the menu canvas; the wing-8 price is the scene's text.
  void RefreshIapPrice() {}
  // Grey below wave 50 ("local_107") or off the main line ("local_160"); else closes the screen, grants
  // the stones with the rebirth reset and restarts the stage line.
  void OnClickRebirth();
  // Spends the level-up cost on one rebirth level; nothing while the stones fall short.
  void OnClickLevelUp();
  // Selects a wing: the unowned wing 8 offers only its buy button, a locked wing no button, any other
  // wing equip or unequip.
  void OnClickCell(CellWing* cell);
  void OnClickEq(CellWing* cell);
  void OnClickUnEq(CellWing* cell);
  // Buys wing 8 behind the blocker; the data layer's purchase step grants it and calls Init.
  void OnClickBuy();
  // The preview's wing: picture selectCellIdx, or with -1 the equipped wing's (none without a wing).
  void RefreshWing(int32_t selectCellIdx);
  void RefreshStoneUI();
  void RefreshStats();
  void RefreshHeroPreview();

  // ---- Probe the data layer's tests read: how often the screen was rebuilt
  int32_t initCount = 0;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void PlayLevelUpFx();
  const std::string& GuideId();
  std::string guideId_;
};
