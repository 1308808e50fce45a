#pragma once
// The blossom strike: five field-wide strikes one second apart after a 2.3 s charge, then back to its
// pool. Spawned under the camera follower's node; it leaves that node when it starts striking, so the
// strikes stay where the charge ended.
//
// Timeline after Init: 0 s charge sound; 2.3, 3.3, 4.3, 5.3, 6.3 s a strike (radius 100 around the world
// origin); 7.3 s back to "FX_BlossomSlash". Every step runs only while the object is active in its use.
#include <string>
#include <string_view>

#include "battle/effects/FxSkill.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
class Entity;

class FX_BlossomSlash : public FxSkill {
 public:
  static constexpr std::string_view kPoolName = "FX_BlossomSlash";
  static constexpr float kChargeTime = 2.3f;
  static constexpr int kStrikeCount = 5;
  static constexpr float kStrikeInterval = 1.0f;
  static constexpr float kRemoveDelay = 1.0f;  // after the last strike
  static constexpr float kRadius = 100.0f;

  // Starts the charge; factor scales each strike's hit.
  void Init(Entity* caster, float damagePer);
  // One strike over the whole field; nothing hits without the caster.
  void Attack();
  // Cancels what is pending and puts the object back into its pool, active or not (the caster's clean-up
  // deactivates it first); a second call changes nothing.
  void RemoveObject() override;

  // The template: the component alone.
  static void Build(engine::SceneObject& root);

  engine::Ref<Entity> _myEntity;
  float _damagePer = 0.0f;

 protected:
  bool WantsFrameCalls() const override { return false; }

 private:
  const std::string& TweenId();
  std::string tweenId_;
  bool charged_ = false;  // the charge of the current start has ended
};
