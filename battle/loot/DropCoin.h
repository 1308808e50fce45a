#pragma once
// The gold coin of a kill: flies from the kill to the HUD's gold icon and credits the whole amount it
// carries when it lands (on arrival or at its time-out). Pooled in MNObjectPool as "DropCoin".
#include <cstdint>
#include <string>

#include "battle/loot/LootPiece.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

class DropCoin : public engine::Component, public LootPiece {
 public:
  static constexpr const char* kPoolName = "DropCoin";

  int64_t _coinCnt = 0;

  // Starts the flight at pos carrying coinCnt gold, drawn just above the parent's first child.
  void Init(engine::Vector3 pos, int64_t coinCnt);
  // The landing: stops the flight and the time-out, credits the gold, back to the pool. Once per set-up.
  void EndFx();

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string _timeOutId;
};
