/*
 * Init launches the coin, Update steers it and EndFx lands it, with the shared flight steps in
 * LootFlight. Arrival and time-out both call EndFx; the first clears _update, so the other credits
 * nothing.
 */
#include "battle/loot/DropCoin.h"

#include "battle/loot/LootFlight.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "flow/CvsInGame.h"

void DropCoin::Awake() { LootFlight::Cache(*this, _transform, _timeOutId, kPoolName); }

void DropCoin::Init(engine::Vector3 pos, int64_t coinCnt) {
  // Fills in what is still empty, so repeating it after Awake is harmless.
  LootFlight::Cache(*this, _transform, _timeOutId, kPoolName);
  _coinCnt = coinCnt;
  LootFlight::Launch(*this, *_transform, pos, true, _update, _duration, _timeOutId, [this] { EndFx(); });
}

void DropCoin::Update() {
  if (_update && LootFlight::Fly(*_transform, &CvsInGame::_tsGold, _angle, _moveSpeed)) EndFx();
}

void DropCoin::EndFx() {
  if (!LootFlight::Land(*this, _update, _timeOutId)) return;
  if (CvsInGame* hud = LootFlight::HudToCredit(kPoolName)) hud->AddGold(_coinCnt);
  LootFlight::ReturnToPool(kPoolName, gameObject());
}
