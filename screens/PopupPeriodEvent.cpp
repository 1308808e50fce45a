/*
 * Keeps an open panel's countdown and token balance on screen. Enabling it shows it, which forgets
 * the last shown second, starts the endless timer routine and writes the balance. The routine
 * compares whole seconds and touches the label only on a change, while the balance is written once
 * per showing, so code that spends tokens must call UpdateEventCurrencyText itself.
 */
#include "screens/PopupPeriodEvent.h"

#include <string>

#include "data/player/MNData.h"
#include "engine/text/Format.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Text.h"
#include "flow/MNTimer.h"
#include "framework/LanguageManager.h"
#include "framework/Util.h"
#include "screens/PeriodPopupListItem.h"

void PopupPeriodEvent::Awake() {
  for (const auto& row : periodPopupListItems) {
    if (PeriodPopupListItem* item = row.get()) item->InitItem();
  }
}

void PopupPeriodEvent::OnEnable() { OnShow(); }

void PopupPeriodEvent::OnShow() {
  if (!periodEventData()) return;
  // No real time left matches this value, so the first step after each showing writes the line
  // even if the second is unchanged.
  shownSeconds_ = INT64_MIN;
  StartRoutine(SetTimer());
  UpdateEventCurrencyText();
}

engine::Routine PopupPeriodEvent::SetTimer() {
  for (;;) {
    UpdateReamainedTimeText();
    co_await engine::WaitForFixedUpdate{};
  }
}

void PopupPeriodEvent::UpdateReamainedTimeText() {
  engine::ui::Text* line = remainedTimeText.get();
  const MNTimer* timer = MNTimer::ins.get();
  if (!line || !timer) return;
  const engine::TimeSpan left = timer->GetEventEndTime();
  // Whole division drops the fraction: 59.9 s left counts as 59.
  const int64_t seconds = left.Ticks() / engine::TimeSpan::TicksPerSecond;
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  auto lang = LanguageManager::Instance();
  line->SetText(engine::text::Format(lang ? lang->GetText("local_246") : std::string(),
                                     kelvaris::Util::GetTime(left)));
}

void PopupPeriodEvent::UpdateEventCurrencyText() {
  engine::ui::Text* balance = eventCurrencyText.get();
  const MNData* data = MNData::ins.get();
  if (!balance || !data) return;
  balance->SetText("x" + kelvaris::Util::GetThousandCommaText(data->GetEventCurrency()));
}
