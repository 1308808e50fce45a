#pragma once
// A flying event token: turns off to one side, homes on the HUD's event button and lands there (or
// 4.5 s after launch), then goes back to the pool. Display only: the tokens were added before it flew.
// Pooled in MNObjectPool as kPoolName.
#include <cstdint>
#include <string>

#include "battle/loot/LootPiece.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class UI_HalloweenCurruncy : public engine::Component, public LootPiece {
 public:
  static constexpr const char* kPoolName = "UI_HalloweenCurruncy";

  // Seconds flown since launch.
  float _homingTime = 0.0f;
  // Not read.
  int32_t _coinCnt = 0;

  void Init(engine::Vector3 pos);
  // Ends the flight once: off, its time-out killed, back to the pool.
  void EndFx();

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string _timeOutId;
};
