#pragma once
// The gold coin of the menu screens: flies to the HUD's gold icon and credits its amount when it lands
// (on arrival or 4.5 s after set-up). Pooled in MNObjectPool as "UI_DropCoin".
#include <cstdint>
#include <string>

#include "battle/loot/LootPiece.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

class UIDropCoin : public engine::Component, public LootPiece {
 public:
  static constexpr const char* kPoolName = "UI_DropCoin";

  int32_t _coinCnt = 0;

  void Init(int32_t coinCnt, engine::Vector3 pos);
  // Credits _coinCnt (its sign kept) once per set-up and goes back to the pool.
  void EndFx();

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string _timeOutId;
};
