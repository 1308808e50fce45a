#pragma once
// The pet screen: a cell per pet, the selected pet's effect now and at the next level, level-up with pet
// stones, equip and unequip within the storage capacity, and the storage upgrade.
//
//   screen->OnClickCell(screen->_cellPetList[10].get());  // pet 11
//   screen->OnClickLevelUp();                            // silent when short of stones
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class CellPet;

namespace engine::ui {
class Text;
}

class PopupPet : public engine::Component {
 public:
  // Pets equip storage level + 1 at a time; the upgrade costs this many jewels below kStorageMaxLv.
  static constexpr int32_t kStorageUpPrice = 1000;
  static constexpr int32_t kStorageMaxLv = 4;
  // The dated event's pets: a note in place of the get button.
  static constexpr int32_t kFirstEventPet = 21;
  static constexpr int32_t kLastEventPet = 23;

  // The pet screen while it exists.
  static inline engine::Ref<PopupPet> ins;

  // Cell i shows pet i + 1.
  std::vector<engine::Ref<CellPet>> _cellPetList;
  engine::Ref<CellPet> _infoCell;
  engine::Ref<CellPet> _selectCell;
  engine::Ref<engine::ui::Text> _txtDesc;
  engine::Ref<engine::ui::Text> _txtNextDesc;
  engine::Ref<engine::ui::Text> _txtStorage;
  engine::Ref<engine::SceneObject> _goStorageLvUpBtn;
  engine::Ref<engine::SceneObject> _goBtnEq;
  engine::Ref<engine::SceneObject> _goBtnUnEq;
  engine::Ref<engine::SceneObject> _goPetLevelUpBtn;
  engine::Ref<engine::SceneObject> _goGetBtn;
  engine::Ref<engine::SceneObject> _goEventDesc;
  engine::Ref<engine::ui::Text> _txtPetStoneCnt;
  engine::Ref<engine::ui::Text> _txtNeedPetStone;

  // Publishes the screen, binds every cell to its pet and selects the first; once, whether the screen
  // wakes before or after its builder wired it.
  void Create();

  // The stone balance and, with a selection, the description.
  void RefreshPetStoneStateUI();
  void OnClickCell(CellPet* cell);
  // An owned pet below its last level, with enough stones.
  void OnClickLevelUp();
  // An owned pet, within the capacity; else "local_154" with the capacity floats.
  void OnClcikEq();
  void OnClcikUnEq();
  // Below the last storage level, with 1000 jewels.
  void OnClickStorageLevelUp();

 protected:
  void Awake() override { Create(); }
  void OnEnable() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void RefreshDesc();
  void RefreshStorage();
  void RefreshButtons();
  void RefreshEventDesc();
  void RefreshPetStone();
  // The hero's companions follow the equipped list.
  static void RefreshHeroPets();
  bool created_ = false;
};
