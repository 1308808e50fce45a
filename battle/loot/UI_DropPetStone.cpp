/*
 * Init starts the flight and Update moves the stone until Fly reports arrival. EndFx, called from
 * there or from the callback given to Launch, only puts the stone back in its pool.
 */
#include "battle/loot/UI_DropPetStone.h"

#include "battle/loot/LootFlight.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "flow/CvsInGame.h"

void UI_DropPetStone::Awake() { LootFlight::Cache(*this, _transform, _timeOutId, kPoolName); }

void UI_DropPetStone::Init(engine::Vector3 pos) {
  LootFlight::Cache(*this, _transform, _timeOutId, kPoolName);
  LootFlight::Launch(*this, *_transform, pos, true, _update, _duration, _timeOutId, [this] { EndFx(); });
}

void UI_DropPetStone::Update() {
  if (_update && LootFlight::Fly(*_transform, &CvsInGame::_tsPetBtn, _angle, _moveSpeed)) EndFx();
}

void UI_DropPetStone::EndFx() {
  // A false result keeps a second ending from returning the stone twice.
  if (!LootFlight::Land(*this, _update, _timeOutId)) return;
  LootFlight::ReturnToPool(kPoolName, gameObject());
}
