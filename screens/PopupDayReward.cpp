#include "screens/PopupDayReward.h"

#include <string>

#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "flow/CvsInGame.h"
#include "framework/LocalPrefsEx.h"
#include "screens/CellDayReward.h"
#include "ui_kit/UIFade.h"

void PopupDayReward::Init() {
  ++initCount;
  // Stored first: if the app ends before the grant, the next start opens the board again.
  LocalPrefsEx::setInt(kPendingKey, 1);
  gameObject()->SetActive(true);
  StartRoutine(OpenWhenReady());
}

void PopupDayReward::OnEnable() {
  const int32_t stored = LocalPrefsEx::getInt(kCountKey, -1);
  DrawCells(stored < 0 ? 0 : stored);
}

engine::Routine PopupDayReward::OpenWhenReady() {
  while (!CvsInGame::ins) co_await engine::NextFrame{};
  UIFade::SetActiveFx(*gameObject(), true);
  Grant();
}

void PopupDayReward::Grant() {
  // Another opening granted this claim already.
  if (LocalPrefsEx::getInt(kPendingKey, 0) != 1) return;
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogWarning("PopupDayReward: no player data; the day waits for the next start");
    return;
  }
  const int32_t stored = LocalPrefsEx::getInt(kCountKey, -1);
  const int32_t next = stored < 0 || stored >= kDays ? 1 : stored + 1;
  // The jewels, the day and the consumed claim land in one frame, so the frame's commit holds all three.
  data->AddJewel(_gemCntList[static_cast<size_t>(next - 1)], true, eGemConsumWhere::NONE);
  data->SaveUserDataLocal();
  LocalPrefsEx::setInt(kCountKey, next);
  LocalPrefsEx::setInt(kPendingKey, 0);
  const size_t cell = static_cast<size_t>(next - 1);
  if (CvsInGame* hud = CvsInGame::ins.get(); hud && cell < _cells.size() && _cells[cell]) {
    hud->CreateJewel(0, _cells[cell]->transform()->position(), kFlyingJewels);
  }
  DrawCells(next);
}

void PopupDayReward::DrawCells(int32_t granted) {
  for (size_t i = 0; i < _cells.size() && i < _gemCntList.size(); ++i) {
    const auto day = static_cast<int32_t>(i) + 1;
    if (CellDayReward* cell = _cells[i].get()) cell->Init(_gemCntList[i], granted >= day, day);
  }
}
