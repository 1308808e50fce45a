/*
 * Init starts the flight, Update advances it each frame, and EndFx finishes it, whether called by
 * Update on arrival or by the callback that Launch was given.
 */
#include "battle/loot/UIDropJewel.h"

#include "battle/loot/LootFlight.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "flow/CvsInGame.h"

void UIDropJewel::Awake() { LootFlight::Cache(*this, _transform, _timeOutId, kPoolName); }

void UIDropJewel::Init(int32_t jewelCnt, engine::Vector3 pos) {
  LootFlight::Cache(*this, _transform, _timeOutId, kPoolName);
  _jewelCnt = jewelCnt;
  LootFlight::Launch(*this, *_transform, pos, false, _update, LootFlight::kUiTimeOut, _timeOutId, [this] { EndFx(); });
}

void UIDropJewel::Update() {
  if (engine::Transform* icon = _tsIcon.get()) icon->SetRotation(engine::Quaternion::identity());
  if (_update && LootFlight::Fly(*_transform, &CvsInGame::_tsJewel, _angle, _moveSpeed)) EndFx();
}

void UIDropJewel::EndFx() {
  // Arrival and time-out can both get here, so a false result from Land must return before the
  // credit and the return to the pool.
  if (!LootFlight::Land(*this, _update, _timeOutId)) return;
  if (CvsInGame* hud = LootFlight::HudToCredit(kPoolName)) hud->AddJewel(_jewelCnt);
  LootFlight::ReturnToPool(kPoolName, gameObject());
}
