#include "battle/loot/UIDropCoin.h"

#include "battle/loot/LootFlight.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "flow/CvsInGame.h"

void UIDropCoin::Awake() { Cache(); }

void UIDropCoin::Cache() {
  if (!_transform) _transform = transform();
  if (_timeOutId.empty()) _timeOutId = LootFlight::TimeOutId(kPoolName, *gameObject());
}

void UIDropCoin::Init(int32_t coinCnt, engine::Vector3 pos) {
  Cache();
  _coinCnt = coinCnt;
  LootFlight::Launch(*this, *_transform, pos, false, _update, LootFlight::kUiTimeOut, _timeOutId,
                     [this] { EndFx(); });
}

void UIDropCoin::Update() {
  if (_update && LootFlight::Fly(*_transform, &CvsInGame::_tsGold, _angle, _moveSpeed)) EndFx();
}

void UIDropCoin::EndFx() {
  if (!LootFlight::Land(*this, _update, _timeOutId)) return;
  if (CvsInGame* hud = LootFlight::HudToCredit(kPoolName)) hud->AddGold(static_cast<int64_t>(_coinCnt));
  LootFlight::ReturnToPool(kPoolName, gameObject());
}
