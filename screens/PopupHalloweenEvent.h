#pragma once
// The dated event's shop: event skills, heroes and pets while they are still to be had, and random
// bundles, each for event tokens; a store bundle sits beside the rows. Every grant happens at the tap;
// the reveal panels only show it.
//
//   PopupHalloweenEvent::IsValidItem(3);   // pet 21 still at level 0
//   PopupHalloweenEvent::GrantItem(6);     // two random relics, shown and saved, no tokens spent
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "screens/PetDescText.h"
#include "screens/PopupPeriodEvent.h"

class PopupGetPet;
class PopupGetRelics;
class UIHalloweenPack;

namespace engine::ui {
class ScrollRect;
}

class PopupHalloweenEvent : public PopupPeriodEvent {
 public:
  static constexpr int32_t kRandomSkillCards = 20;
  static constexpr int32_t kRandomBundleCount = 2;

  // The shop, set at creation; null outside the lobby.
  static inline engine::Ref<PopupHalloweenEvent> ins;

  engine::Ref<PopupGetPet> _popupPetGet;
  engine::Ref<PopupGetRelics> popupGetRelics;
  std::vector<PetDescText> _petDescTextSetting;
  engine::Ref<UIHalloweenPack> _uiHalloweenPack;
  // The event stage's entry panel, opened with its fade.
  engine::Ref<engine::SceneObject> _popupDungeon;
  engine::Ref<engine::ui::ScrollRect> _srDungeon;

  const PeriodEventData* periodEventData() const override;
  // The base's, then the rows and the pet lines.
  void OnShow() override;

  // Whether the event item can still be had (skills at level 0, heroes not hired, pets at level 0; the
  // random bundles always; unknown items never).
  static bool IsValidItem(int32_t itemIndex);
  // Grants the item now and shows it (the shop's reveal panels when given, else the lobby's); false,
  // logged, when nothing could be granted.
  static bool GrantItem(int32_t itemIndex, PopupHalloweenEvent* shop = nullptr);
  bool OnBuy(int32_t itemIndex) { return GrantItem(itemIndex, this); }
  // Each row shown exactly while its item is offered, then the bundle's marks.
  void UpdateItems();
  // A row bought: the grant, the tokens spent and saved, the balance and the rows, in that order.
  void OnClickListItem(int32_t itemIndex);
  void ShowDungeon();
  void OnClickItemGachaProbability();
  void OnBuyPet(int32_t petIndex);

 protected:
  void Awake() override;

 private:
  void WritePetLines();
};
