#pragma once
// The pet-pack offer (timed pack 2): one pet of the player's choice among those not owned yet. The
// choice is kept at the purchase (preference "PET_PACK_CHOICE", the pet id), so the grant gives the pet
// chosen at the tap even when the panel was reopened or closed meanwhile.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CellPetUI;
class PopupGetPet;
namespace engine::ui {
class Text;
}

class PopupPetPack : public engine::Component {
 public:
  static constexpr std::string_view kChoiceKey = "PET_PACK_CHOICE";

  // Cell i shows pet i + 1.
  std::vector<engine::Ref<CellPetUI>> _cells;
  engine::Ref<CellPetUI> _selectCell;
  engine::Ref<PopupGetPet> _popupPetGet;
  engine::Ref<engine::ui::Text> _txtPrice, _txtTimer;

  // Chooses the cell's pet unless it is owned already.
  void OnClickCell(CellPetUI* cell);
  // No choice: "local_291"; else the choice is kept and the pack bought.
  void OnClickBuy();
  // The pack's own part of the grant, with or without the panel: the timer ended and the kept choice's
  // pet granted (and revealed when a reveal panel exists), the choice cleared. False (logged) when no
  // choice was kept or there is no player data: nothing is granted.
  static bool Grant(PopupGetPet* reveal = nullptr);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // The seconds the timer label shows.
  int32_t shownSeconds_ = INT32_MIN;
};
