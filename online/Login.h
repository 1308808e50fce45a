#pragma once
// A sign-in check: one frame after start it signs in through the identity connector and logs the
// provider's kind and the result. No game logic depends on it; the shipped intro does not place it.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class Login : public engine::Component {
 public:
  void OnCompleteSign(bool) {}

 protected:
  void Start() override;

 private:
  engine::Routine SignInNextFrame();
};
