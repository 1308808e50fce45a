#pragma once
// One buyable row of a dated-event shop: its price in event tokens and its buy button. A tap either
// raises OnProcessPurchase with the row's item number (index) or, when the tokens fall short, says so and
// from the stage-opening wave on sends the player to the event stage.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui_kit/PopupListItem.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class PeriodPopupListItem : public PopupListItem {
 public:
  engine::Event<int32_t> OnProcessPurchase;
  engine::Ref<engine::ui::Button> buttonProcessPurchase;
  engine::Ref<engine::ui::Text> priceText;
  // The price in event tokens (scene).
  int32_t eventCurrencyPrice = 0;

  // The price label, and the button's listeners replaced by OnItemClicked.
  void InitItem() override;
  void OnItemClicked();
  // The token balance covers the price.
  bool CanProcessPurchase() const;
  // Spends the price and saves the user record.
  void ConsumCurruncy();
  void SetDisabled() {}
};
