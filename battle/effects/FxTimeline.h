#pragma once
// Several delayed steps of one effect use on a single tween sequence on the game clock, so they keep
// their exact times from the moment it is made (a step scheduled from inside another step would start a
// frame late). Like FxCommon::After, every step is bound to the effect object's current pool use and, by
// default, runs only while the object is active; kill the id to drop them all.
//
//   FxTimeline(*this, id).At(2.3f, [this] { Charge(); }).At(7.3f, [this] { RemoveObject(); });
#include <functional>
#include <string>

#include "engine/tween/Tween.h"
#include "framework/MNPoolHandle.h"

namespace engine {
class Component;
}

class FxTimeline {
 public:
  // id "" for none.
  FxTimeline(engine::Component& fx, std::string id, bool whileActive = true);
  // action `seconds` after the timeline was made.
  FxTimeline& At(float seconds, std::function<void()> action);

 private:
  engine::tween::Sequence sequence_;
  MNPoolHandle use_;
  bool whileActive_ = true;
};
