#pragma once
// One animation playing (or queued) on a track of an AnimationState.
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"

namespace engine {

class TrackEntry {
 public:
  const AnimationData& animation() const { return *animation_; }
  const std::string& name() const { return animation_->name; }
  int trackIndex() const { return track_; }

  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Multiplies the skeleton's time for this entry; 0 (or less) holds it.
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }

  // Seconds played since the entry started (after time scales).
  float trackTime() const { return trackTime_; }
  // Position inside the animation: within the current loop, or held at the end once a single play is done.
  float animationTime() const { return localTime_; }
  // Times the duration was crossed.
  int completions() const { return completions_; }
  // The entry has left its track (replaced, cleared, or followed by the next queued one).
  bool ended() const { return ended_; }

  // Fired for this entry first, then for the state's listeners.
  Event<TrackEntry&, const AnimationEvent&> onEvent;
  Event<TrackEntry&> onComplete;  // every time the duration is crossed
  Event<TrackEntry&> onEnd;       // when it leaves the track

 private:
  friend class AnimationState;
  void Reset();

  std::shared_ptr<const SkeletonData> data_;  // keeps animation_ valid while someone holds the entry
  const AnimationData* animation_ = nullptr;
  int track_ = 0;
  bool loop_ = false;
  float timeScale_ = 1.0f;
  float trackTime_ = 0.0f;
  float localTime_ = 0.0f;
  float eventsFrom_ = 0.0f;   // events after this time (at it too, when includeFrom_) are still to come
  bool includeFrom_ = true;
  float startAt_ = 0.0f;      // queued: starts when the entry before it reaches this track time
  int completions_ = 0;
  bool ended_ = false;
  bool fresh_ = false;        // set during an update: starts advancing with the next one
};

}  // namespace engine
