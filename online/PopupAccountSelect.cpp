/*
 * Shows both levels and passes the player's choice to the callback at most once for each Init.
 */
#include "online/PopupAccountSelect.h"

#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

void PopupAccountSelect::Init(int32_t serverLevel, int32_t localLevel, std::function<void(int32_t)> callBack) {
  _callBack = std::move(callBack);
  gameObject()->SetActive(true);
  if (auto* label = _txtServerLv.get()) label->SetText("Lv." + std::to_string(serverLevel));
  if (auto* label = _txtLocalLv.get()) label->SetText("Lv." + std::to_string(localLevel));
}

void PopupAccountSelect::Answer(int32_t choice) {
  // Hidden before the callback runs, so a callback that calls Init again leaves the popup visible.
  gameObject()->SetActive(false);
  // Taken before it runs: a second tap of this showing finds nothing.
  if (auto callBack = std::exchange(_callBack, nullptr)) callBack(choice);
}
