#pragma once
// A pet stone: flies to the HUD's pet button and lands there (on arrival or at its time-out). It credits
// nothing: the caller granted the stones. Pooled in MNObjectPool as "UI_DropPetStone".
#include <string>

#include "battle/loot/LootPiece.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

class UI_DropPetStone : public engine::Component, public LootPiece {
 public:
  static constexpr const char* kPoolName = "UI_DropPetStone";


  // Starts the flight at pos, drawn just above the parent's first child.
  void Init(engine::Vector3 pos);
  void EndFx();

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string _timeOutId;
};
