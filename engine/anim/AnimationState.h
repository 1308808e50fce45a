#pragma once
// The animation tracks of one built skeleton. Advancing a track:
//  - fires the events whose time the frame crossed, in time order (an event at 0 fires on the first
//    advance, and at the start of every loop),
//  - fires completion each time the duration is crossed (a looping animation completes every loop; a
//    single play completes once and then holds its last frame), events of a loop before its completion,
//  - starts the next queued entry when the current one reaches the queued entry's start time.
// Entry listeners run before the state's. When a listener replaces or clears the entry that is playing,
// the rest of that entry's events and completions in this frame are dropped; an entry set during an update
// starts advancing with the next update (time 0, so its events at 0 fire then). An Update called from a
// listener does nothing.
// Large steps are bounded: at most kMaxLoopsPerUpdate completions per entry and update; the rest of the
// time wraps without callbacks. An animation of duration 0 fires its events and one completion on its
// first advance, looping or not.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Event.h"

namespace engine {

class AnimationState {
 public:
  static constexpr int kMaxTracks = 8;
  static constexpr int kMaxLoopsPerUpdate = 1000;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const SkeletonData& data() const { return *data_; }

  // Plays the animation now, ending the current entry and dropping the queued ones. Null (logged) for an
  // unknown animation or a track outside 0..kMaxTracks-1.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  // Queues the animation after the last entry of the track: with delay > 0 it starts that many seconds of
  // the previous entry's track time after the previous one started, else at the previous one's duration
  // plus delay. On an empty track it plays at once.
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
  TrackEntry* GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();

  // Advances every track by `delta` seconds (the skeleton's scales already applied).
  void Update(float delta);

  // Listeners for every entry of this state.
  Event<TrackEntry&, const AnimationEvent&> onEvent;
  Event<TrackEntry&> onComplete;
  Event<TrackEntry&> onEnd;

  // The owner dropped this state (cleared, re-initialised or destroyed): an update in progress stops.
  void Detach() { detached_ = true; }
  bool detached() const { return detached_; }

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
  };

  std::shared_ptr<TrackEntry> NewEntry(int track, const AnimationData& animation, bool loop);
  void Retire(std::shared_ptr<TrackEntry> entry);
  void End(std::shared_ptr<TrackEntry> entry);
  void DropQueue(Track& t);
  void UpdateTrack(int track, float delta);
  bool Advance(const std::shared_ptr<TrackEntry>& e, int track, float delta);
  bool FireEvents(TrackEntry& e, int track, float to);
  bool FireComplete(TrackEntry& e, int track);
  bool StillPlaying(const TrackEntry& e, int track) const;
  bool ValidTrack(int track) const;

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::vector<std::shared_ptr<TrackEntry>> spare_;
  bool updating_ = false;
  bool detached_ = false;
};

}  // namespace engine
