/*
 * Opens the offline-reward panel and pays out its gold in a routine that waits for the menu
 * canvas, so that the coin pieces have somewhere to fly when the credit is made and saved.
 */
#include "flow/PopupOfflineReward.h"

#include <string>
#include <utility>

#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"
#include "ui_kit/UIFade.h"

void PopupOfflineReward::Init(int32_t cnt, std::function<void()> onCredited) {
  gameObject()->SetActive(true);
  _cnt = cnt;
  if (engine::ui::Text* label = _txtCnt.get()) {
    label->SetText("x" + kelvaris::Util::GetThousandCommaText(cnt));
  } else {
    Debug::LogWarning("PopupOfflineReward: no amount label");
  }
  // Stopping the earlier routine keeps two quick calls from crediting twice; the callback of the
  // replaced call never runs.
  if (opening_) StopRoutine(opening_);
  opening_ = StartRoutine(Open(std::move(onCredited)));
}

engine::Routine PopupOfflineReward::Open(std::function<void()> onCredited) {
  while (!CvsInven::ins) co_await engine::NextFrame{};
  if (UIFade* fade = GetComponent<UIFade>()) {
    fade->SetActiveFx(true);
  } else {
    Debug::LogWarning("PopupOfflineReward: no UIFade on the panel");
  }
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogWarning("PopupOfflineReward: no player data to credit the gold to");
    // Leaves without calling onCredited, since nothing was credited.
    co_return;
  }
  // Credited when the panel opens, not when it closes.
  data->AddGold(_cnt, true);
  data->SaveUserDataLocal();
  const engine::Transform* from = _txtCnt ? _txtCnt->transform() : transform();
  CvsInven::ins->CreateCoin(from->position(), 0, kCoinPieces);
  if (onCredited) onCredited();
}

void PopupOfflineReward::OnClickOk() {
  if (UIFade* fade = GetComponent<UIFade>()) {
    fade->SetActiveFx(false);
  } else {
    // Without a fade the panel is switched off at once, so the button still closes it.
    gameObject()->SetActive(false);
  }
}
