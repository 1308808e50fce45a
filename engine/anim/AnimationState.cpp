/*
 * Plays animations on numbered tracks, each with one current entry and a queue behind it. Update
 * walks the tracks, UpdateTrack splits the frame's time between the current entry and its
 * successors, and Advance turns each share into event and completion callbacks. A callback may
 * change the track or detach the state, so the firing methods return false once their entry is no
 * longer current and the callers unwind. Entries that leave a track go through Retire into a small
 * spare list that NewEntry draws from.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {
constexpr size_t kMaxSpareEntries = 8;
}

// Makes a recycled entry equal to a new one. The listeners must go too, or those of the previous
// play would fire for the next. eventsFrom_ 0 with includeFrom_ true lets an event at time 0 fire
// on the first advance.
void TrackEntry::Reset() {
  onEvent.Clear();
  onComplete.Clear();
  onEnd.Clear();
  data_.reset();
  animation_ = nullptr;
  track_ = 0;
  loop_ = false;
  timeScale_ = 1.0f;
  trackTime_ = 0.0f;
  localTime_ = 0.0f;
  eventsFrom_ = 0.0f;
  includeFrom_ = true;
  startAt_ = 0.0f;
  completions_ = 0;
  ended_ = false;
  fresh_ = false;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Reserving room for the highest track count means the resize in SetAnimation cannot move the
  // Track objects, even when a listener opens a new track during an update.
  tracks_.reserve(kMaxTracks);
  spare_.reserve(kMaxSpareEntries);
}

AnimationState::~AnimationState() = default;

bool AnimationState::ValidTrack(int track) const {
  if (track >= 0 && track < kMaxTracks) return true;
  Debug::LogError("skeleton '" + data_->name() + "': track " + std::to_string(track) + " is outside 0.." +
                  std::to_string(kMaxTracks - 1));
  return false;
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const AnimationData& animation, bool loop) {
  std::shared_ptr<TrackEntry> e;
  for (size_t i = 0; i < spare_.size(); ++i) {
    // An entry replaced by its own listener is already in this list while UpdateTrack still holds
    // it, so its count is above one and it is not reset under the running callback.
    if (spare_[i].use_count() == 1) {  // nobody else holds it
      e = std::move(spare_[i]);
      spare_.erase(spare_.begin() + static_cast<std::ptrdiff_t>(i));
      e->Reset();
      break;
    }
  }
  if (!e) e = std::make_shared<TrackEntry>();
  e->data_ = data_;
  e->animation_ = &animation;
  e->track_ = track;
  e->loop_ = loop;
  e->fresh_ = updating_;
  return e;
}

void AnimationState::Retire(std::shared_ptr<TrackEntry> entry) {
  if (spare_.size() < kMaxSpareEntries) spare_.push_back(std::move(entry));
}

void AnimationState::End(std::shared_ptr<TrackEntry> entry) {
  // Set before the listeners run, so they already see ended() as true. Retiring comes last, so a
  // listener that starts another animation cannot get this same object back.
  entry->ended_ = true;
  entry->onEnd.Invoke(*entry);
  if (!detached_) onEnd.Invoke(*entry);
  Retire(std::move(entry));
}

void AnimationState::DropQueue(Track& t) {
  for (auto& q : t.queue) {
    // Queued entries never started, so they are marked ended without an onEnd callback.
    q->ended_ = true;
    Retire(std::move(q));
  }
  t.queue.clear();
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  if (!ValidTrack(track)) return nullptr;
  const AnimationData* a = data_->FindAnimation(name);
  if (!a) {
    Debug::LogWarning("skeleton '" + data_->name() + "' has no animation '" + std::string(name) + "'");
    return nullptr;
  }
  if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
  Track& t = tracks_[static_cast<size_t>(track)];
  DropQueue(t);
  auto entry = NewEntry(track, *a, loop);
  std::shared_ptr<TrackEntry> old = std::move(t.current);
  t.current = entry;
  if (old) End(std::move(old));  // its listeners see the new entry as current
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  if (!ValidTrack(track)) return nullptr;
  if (tracks_.size() <= static_cast<size_t>(track) || !tracks_[static_cast<size_t>(track)].current) {
    return SetAnimation(track, name, loop);
  }
  const AnimationData* a = data_->FindAnimation(name);
  if (!a) {
    Debug::LogWarning("skeleton '" + data_->name() + "' has no animation '" + std::string(name) + "'");
    return nullptr;
  }
  Track& t = tracks_[static_cast<size_t>(track)];
  const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
  if (!std::isfinite(delay)) delay = 0.0f;
  auto entry = NewEntry(track, *a, loop);
  // After an animation of duration 0.5, delay 0 gives 0.5, delay -0.125 gives 0.375 and delay -1
  // is held at 0.
  entry->startAt_ = delay > 0.0f ? delay : std::max(0.0f, last.animation().duration + delay);
  t.queue.push_back(entry);
  return entry;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].current.get();
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  Track& t = tracks_[static_cast<size_t>(track)];
  DropQueue(t);
  std::shared_ptr<TrackEntry> old = std::move(t.current);
  if (old) End(std::move(old));
}

void AnimationState::ClearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

void AnimationState::Update(float delta) {
  if (detached_ || updating_ || !(delta > 0.0f) || !std::isfinite(delta)) return;
  updating_ = true;
  for (size_t i = 0; i < tracks_.size() && !detached_; ++i) UpdateTrack(static_cast<int>(i), delta);
  updating_ = false;
  for (auto& t : tracks_) {
    if (t.current) t.current->fresh_ = false;
    for (auto& q : t.queue) q->fresh_ = false;
  }
}

void AnimationState::UpdateTrack(int track, float delta) {
  float remaining = delta;
  // Bounded: each pass either ends the track's time or moves to the next queued entry.
  for (int pass = 0; pass < 64 && remaining > 0.0f && !detached_; ++pass) {
    std::shared_ptr<TrackEntry> e = tracks_[static_cast<size_t>(track)].current;
    if (!e || e->fresh_) return;
    const float scale = e->timeScale_;
    if (!(scale > 0.0f)) return;
    float step = remaining * scale;
    const auto& queue = tracks_[static_cast<size_t>(track)].queue;
    std::shared_ptr<TrackEntry> next = queue.empty() ? nullptr : queue.front();
    const bool switching = next && !next->fresh_ && e->trackTime_ + step >= next->startAt_;
    if (switching) {
      // Example at scale 1: with 0.375 played, 0.375 to spend and a start time of 0.5, the step is
      // 0.125 and 0.25 is left for the next entry. An entry already past the start time gets step
      // 0 and is replaced at once. Dividing by scale turns entry time back into frame time.
      step = std::max(0.0f, next->startAt_ - e->trackTime_);
      remaining -= step / scale;
    } else {
      remaining = 0.0f;
    }
    if (step > 0.0f && !Advance(e, track, step)) return;
    if (!switching) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    if (t.current != e || t.queue.empty() || t.queue.front() != next) return;  // a listener changed the track
    t.queue.erase(t.queue.begin());
    t.current = next;
    End(std::move(e));
  }
}

bool AnimationState::StillPlaying(const TrackEntry& e, int track) const {
  return !detached_ && static_cast<size_t>(track) < tracks_.size() &&
         tracks_[static_cast<size_t>(track)].current.get() == &e;
}

// Relies on ascending event times, since the first event past `to` ends the scan. The lower bound
// is included at the start of a loop and excluded afterwards: with two frames of 0.25, an event at
// 0.25 fires at the end of the first and is skipped in the second.
bool AnimationState::FireEvents(TrackEntry& e, int track, float to) {
  const auto& events = e.animation_->events;
  for (const AnimationEvent& ev : events) {
    if (ev.time > to) break;
    if (e.includeFrom_ ? ev.time < e.eventsFrom_ : ev.time <= e.eventsFrom_) continue;
    e.onEvent.Invoke(e, ev);
    if (!StillPlaying(e, track)) return false;
    onEvent.Invoke(e, ev);
    if (!StillPlaying(e, track)) return false;
  }
  e.eventsFrom_ = to;
  e.includeFrom_ = false;
  return true;
}

bool AnimationState::FireComplete(TrackEntry& e, int track) {
  ++e.completions_;
  e.onComplete.Invoke(e);
  if (!StillPlaying(e, track)) return false;
  onComplete.Invoke(e);
  return StillPlaying(e, track);
}

bool AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, int track, float step) {
  TrackEntry& e = *entry;
  const float duration = e.animation_->duration;
  e.trackTime_ += step;
  if (duration <= 0.0f) {
    if (e.completions_ > 0) return true;
    return FireEvents(e, track, 0.0f) && FireComplete(e, track);
  }
  if (!e.loop_) {
    if (e.localTime_ >= duration) return true;  // done: holds its last frame
    const float to = std::min(e.localTime_ + step, duration);
    e.localTime_ = to;
    if (!FireEvents(e, track, to)) return false;
    return to < duration || FireComplete(e, track);
  }
  // At 0.875 of a duration of 1, a step of 0.25 gives 1.125: events up to 1 fire, the entry
  // completes and 0.125 is left for the next loop. trackTime_ does not wrap, because queued start
  // times are compared with it.
  float local = e.localTime_ + step;
  int loops = 0;
  while (local >= duration) {
    e.localTime_ = duration;
    if (!FireEvents(e, track, duration)) return false;
    local -= duration;
    e.localTime_ = 0.0f;
    e.eventsFrom_ = 0.0f;
    e.includeFrom_ = true;
    if (!FireComplete(e, track)) return false;
    if (++loops >= kMaxLoopsPerUpdate) {
      local = std::fmod(local, duration);
      break;
    }
  }
  e.localTime_ = local;
  return FireEvents(e, track, local);
}

}  // namespace engine
