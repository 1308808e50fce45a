#pragma once
// The crowd-control handler of a unit: takes the crowd-control records of hits and runs the stun, the
// only kind that acts. While stunned the unit plays "Stun", its per-frame step stops and the pooled star
// effect "FX_StunStar" shows at its HP bar.
//
// The stun counts its time down by 0.1 per 0.1 s wait, the first at once, so it lasts as many waits as
// bring the time to 0 or below (0.5 s: 6 waits). A new stun while one runs replaces the remaining time.
// A hero's or boss's stun lasts 0.5 s whatever the record says; that time is written into the unit's own
// record only, never into the incoming one, so one hit's record stuns every unit for its own time.
#include <cstdint>
#include <string_view>

#include "battle/units/CCData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/MNPoolHandle.h"

namespace engine {
class SceneObject;
}
class Entity;

class CCEntity : public engine::Component {
 public:
  static constexpr std::string_view kStunFx = "FX_StunStar";
  static constexpr float kStep = 0.1f;
  static constexpr float kHeroBossStun = 0.5f;

  // Binds the unit and clears any crowd control; run by every enable step of the unit.
  void Init(Entity* entity);
  // The star back to the pool, the stun routine stopped, an empty record.
  void ClearCC();
  // Applies one record: a stun starts (or re-times the running one); other kinds are ignored.
  void InputCC(const CCData& data);
  // The stun; started only by InputCC.
  engine::Routine ActStun();

  engine::Ref<Entity> _entity;
  CCData _stunData;  // type Stun while a stun runs; _time is what is left
  int32_t _strInstanceId = 0;
  // The star shown; reads null once the copy went back to its pool and out to another user.
  MNPoolHandle _goFxStun;

 private:
  void ReturnStar();
  engine::RoutineHandle stun_;
};
