#pragma once
// On a channel toggle: turning it on shows its channel in the chat window.
#include <string>

#include "engine/core/Component.h"

class ChatChannelSelector : public engine::Component {
 public:
  std::string Channel;

  // Listens to the toggle on this object; once. The chat window binds a clone at once, so a toggle under a
  // hidden view works before it first wakes.
  void Bind();

 protected:
  void Awake() override { Bind(); }

 private:
  bool bound_ = false;
};
