#pragma once
// Returns its object to MNObjectPool under _name a fixed time of scaled game time after each activation.
#include <string>

#include "engine/core/Component.h"

class PushObject : public engine::Component {
 public:
  // The item name to return under.
  std::string _name;
  // Seconds of scaled game time after each activation.
  float _destroyDelay = 0.0f;

  // Cancels the pending timed return and returns the object now (under the pool).
  void PushObj();
  // Sets the delay and schedules a fresh timed return after it.
  void SetDestroyDelay(float delay);

 protected:
  void OnEnable() override;

 private:
  static constexpr const char* kReturnKey = "PushObj";
  void ScheduleReturn();
};
