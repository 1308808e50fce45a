#pragma once
// The lobby panel that reveals the pets a draw or a gift gave. Everything is granted and saved at the
// call; the reveals only show, so closing early never loses a pet. A pet already owned turns into its
// pet stones; a new one joins at level 1.
//
//   PopupGetPet::Instance->InitWithRandom(11);     // 11 granted now, revealed 0.3 s + 0.1 s × i later
//   PopupGetPet::Instance->InitWithSpecificIndex(21);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui_kit/UEPopup.h"

class CellPet;
struct SSPetData;

class PopupGetPet : public UEPopup {
 public:
  // The lobby's panel, published by LobbyPopupManager when the scene is created; null outside the lobby.
  static inline engine::Ref<PopupGetPet> Instance;

  static constexpr float kFirstReveal = 0.3f;
  static constexpr float kRevealStep = 0.1f;
  static constexpr float kCloseDelay = 2.0f;

  // The reveal cells; as many as the largest draw (11 in the shop).
  std::vector<engine::Ref<CellPet>> _cellList;
  engine::Ref<engine::SceneObject> _goCloseBtn;

  // Draws cnt pets by rarity and grants them all now; then reveals them, each as it was before its
  // grant. cnt below 1 does nothing; a draw above the cells grants all and reveals the first cells.
  void InitWithRandom(int32_t cnt);
  // Grants pet petIndex now and reveals it; an id without an entry grants and shows nothing.
  void InitWithSpecificIndex(int32_t petIndex);

  // The close button: ends the running entry's pending reveals and fades the panel out.
  void CloseNow();

  // The id of the running entry's timed reveals and close.
  std::string RevealId() const;

 private:
  struct Shown {
    std::shared_ptr<SSPetData> before;  // a copy as it was before the grant
    int32_t stones = -1;
  };
  // Grants the pet and answers what its reveal shows; marks which records changed.
  Shown Grant(SSPetData& pet, bool& petChanged, bool& userChanged);
  void Open();
  void Close();
  void Reveal(const Shown& shown, size_t cell);
};
