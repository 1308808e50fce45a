#pragma once
// The dated-event panel every event shop builds on: the remaining-time line (rewritten every physics
// step while the panel is open, the label only when its text changes), the token balance and the rows.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class PeriodEventData;
class PeriodPopupListItem;

namespace engine::ui {
class Text;
}

class PopupPeriodEvent : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> descText;
  engine::Ref<engine::ui::Text> eventCurrencyText;
  engine::Ref<engine::ui::Text> remainedTimeText;
  std::vector<engine::Ref<PeriodPopupListItem>> periodPopupListItems;

  // The event this panel sells for; none in the base (the panel then shows nothing of its own).
  virtual const PeriodEventData* periodEventData() const { return nullptr; }
  // With an event: starts the remaining-time routine and writes the balance.
  virtual void OnShow();
  // "local_246" with the time left until the stored event end.
  virtual void UpdateReamainedTimeText();
  // Endlessly: the remaining-time line, then the next physics step; it ends with the panel.
  virtual engine::Routine SetTimer();
  // "x" + the token balance with thousands commas.
  void UpdateEventCurrencyText();

 protected:
  void Awake() override;
  void OnEnable() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  // The whole seconds the line shows; a new text only when they change.
  int64_t shownSeconds_ = INT64_MIN;
};
