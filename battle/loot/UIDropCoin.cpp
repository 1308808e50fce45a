/*
 * Flies a pooled coin to the gold icon; arrival and the time-out both end in EndFx, which credits
 * and recycles it.
 */
#include "battle/loot/UIDropCoin.h"

#include "battle/loot/LootFlight.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "flow/CvsInGame.h"

void UIDropCoin::Awake() { LootFlight::Cache(*this, _transform, _timeOutId, kPoolName); }

void UIDropCoin::Init(int32_t coinCnt, engine::Vector3 pos) {
  // Repeats Awake's call harmlessly, so Launch surely has the node and id.
  LootFlight::Cache(*this, _transform, _timeOutId, kPoolName);
  _coinCnt = coinCnt;
  LootFlight::Launch(*this, *_transform, pos, false, _update, LootFlight::kUiTimeOut, _timeOutId, [this] { EndFx(); });
}

void UIDropCoin::Update() {
  if (_update && LootFlight::Fly(*_transform, &CvsInGame::_tsGold, _angle, _moveSpeed)) EndFx();
}

void UIDropCoin::EndFx() {
  // A second call finds _update already false and stops here, before crediting twice.
  if (!LootFlight::Land(*this, _update, _timeOutId)) return;
  if (CvsInGame* hud = LootFlight::HudToCredit(kPoolName)) hud->AddGold(static_cast<int64_t>(_coinCnt));
  LootFlight::ReturnToPool(kPoolName, gameObject());
}
