/*
 * Flies one pooled token through the shared LootFlight steps. Init launches it, Update steers it
 * while _update is set, and EndFx, reached by arrival or by the time-out, lands it and returns it
 * to the pool.
 */
#include "screens/UI_HalloweenCurruncy.h"

#include "battle/loot/LootFlight.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flow/CvsInGame.h"

void UI_HalloweenCurruncy::Awake() { LootFlight::Cache(*this, _transform, _timeOutId, kPoolName); }

void UI_HalloweenCurruncy::Init(engine::Vector3 pos) {
  LootFlight::Cache(*this, _transform, _timeOutId, kPoolName);
  // A reused token still holds the time of its last flight.
  _homingTime = 0.0f;
  LootFlight::Launch(*this, *_transform, pos, false, _update, LootFlight::kUiTimeOut, _timeOutId, [this] { EndFx(); });
}

void UI_HalloweenCurruncy::Update() {
  if (!_update) return;
  _homingTime += engine::Time::deltaTime();
  // Before any time has passed it only moves.
  const float turnRate = _homingTime > 0.0f ? _angle : 0.0f;
  if (LootFlight::Fly(*_transform, &CvsInGame::_tsHalloweenBtn, turnRate, _moveSpeed)) EndFx();
}

void UI_HalloweenCurruncy::EndFx() {
  if (!LootFlight::Land(*this, _update, _timeOutId)) return;
  LootFlight::ReturnToPool(kPoolName, gameObject());
}
