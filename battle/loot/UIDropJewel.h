#pragma once
// A jewel: flies to the HUD's jewel icon, its picture kept upright, and credits its count when it lands
// (on arrival or 4.5 s after set-up). Pooled in MNObjectPool as "UI_DropJewel".
#include <cstdint>
#include <string>

#include "battle/loot/LootPiece.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

class UIDropJewel : public engine::Component, public LootPiece {
 public:
  static constexpr const char* kPoolName = "UI_DropJewel";

  int32_t _jewelCnt = 0;
  // The child holding the jewel picture; kept upright every frame. May be absent.
  engine::Ref<engine::Transform> _tsIcon;

  void Init(int32_t jewelCnt, engine::Vector3 pos);
  // Credits _jewelCnt (0 included) once per set-up and goes back to the pool.
  void EndFx();

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string _timeOutId;
};
