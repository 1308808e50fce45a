/*
 * Keeps scheduled calls in a pending list and runs those that are due once a frame, from a hook on
 * the TimedCalls phase. RunDue first moves the due calls into a separate running list and sorts
 * it, so the functions it calls can schedule or cancel without disturbing the loop. Cancelling,
 * replacing and querying must therefore look at both lists, the running one only from runningNext_
 * on.
 */
#include "engine/routine/TimedCalls.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
// Absorbs rounding when clock and due time are compared. Three steps of 0.1f, for example, add up
// to about 0.3000000045, just short of 0.3f at about 0.3000000119.
constexpr double kClockTolerance = 1e-5;  // as for routine waits
}

TimedCallSystem::TimedCallSystem(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddHook(Phase::TimedCalls, [this] { RunDue(); });
  destroyedListener_ = engine_.onComponentDestroyed.Add([this](Component* c) { CancelAll(c); });
}

TimedCallSystem::~TimedCallSystem() {
  // Both callbacks capture this, so they must be gone before the object is.
  engine_.RemoveHook(hook_);
  engine_.onComponentDestroyed.Remove(destroyedListener_);
}

void TimedCallSystem::Invoke(Component* owner, std::string key, std::function<void()> fn, float delay) {
  if (!owner || !owner->IsAlive() || !fn) return;
  const Engine::TimeState& time = engine_.time();
  const double due = time.time + (delay > 0.0f ? static_cast<double>(delay) : 0.0);  // NaN: now
  std::string_view k = key;
  // A call with this key may already be waiting in the running list; without this, both the old
  // and the new one would run.
  CancelRunning(owner, &k);
  for (Call& c : pending_) {
    if (c.ownerKey == owner && c.key == key) {
      c.fn = std::move(fn);
      c.due = due;
      c.frame = time.frameCount;
      // Renewing frame and seq makes a replacement count as newly scheduled: it waits for a later
      // frame and runs after older calls with the same due time.
      c.seq = ++lastSeq_;
      return;
    }
  }
  pending_.push_back(
      Call{Ref<Component>(owner), owner, std::move(key), std::move(fn), due, time.frameCount, ++lastSeq_});
}

void TimedCallSystem::Cancel(const Component* owner, std::string_view key) {
  CancelRunning(owner, &key);
  std::erase_if(pending_, [&](const Call& c) { return c.ownerKey == owner && c.key == key; });
}

void TimedCallSystem::CancelAll(const Component* owner) {
  CancelRunning(owner, nullptr);
  std::erase_if(pending_, [&](const Call& c) { return c.ownerKey == owner; });
}

bool TimedCallSystem::IsPending(const Component* owner, std::string_view key) const {
  auto match = [&](const Call& c) { return c.ownerKey == owner && c.key == key && c.fn; };
  return std::any_of(pending_.begin(), pending_.end(), match) ||
         std::any_of(running_.begin() + static_cast<std::ptrdiff_t>(std::min(runningNext_, running_.size())),
                     running_.end(), match);
}

bool TimedCallSystem::IsPending(const Component* owner) const {
  auto match = [&](const Call& c) { return c.ownerKey == owner && c.fn; };
  return std::any_of(pending_.begin(), pending_.end(), match) ||
         std::any_of(running_.begin() + static_cast<std::ptrdiff_t>(std::min(runningNext_, running_.size())),
                     running_.end(), match);
}

void TimedCallSystem::CancelRunning(const Component* owner, const std::string_view* key) {
  for (size_t i = runningNext_; i < running_.size(); ++i) {
    Call& c = running_[i];
    // Entries are emptied, not erased, because RunDue is indexing this list and holds a reference
    // into it.
    if (c.ownerKey == owner && (!key || c.key == *key)) c.fn = nullptr;
  }
}

void TimedCallSystem::RunDue() {
  // A running list that is not empty means a pass is under way, so a nested one does nothing.
  if (pending_.empty() || !running_.empty()) return;
  const Engine::TimeState& time = engine_.time();
  auto due = [&](const Call& c) { return c.frame < time.frameCount && time.time + kClockTolerance >= c.due; };
  if (std::none_of(pending_.begin(), pending_.end(), due)) return;
  for (Call& c : pending_) {
    if (!due(c)) continue;
    running_.push_back(std::move(c));
    // A moved-from std::function has an unspecified state; setting it to null marks the entry for
    // the erase below.
    c.fn = nullptr;
  }
  std::erase_if(pending_, [](const Call& c) { return !c.fn; });
  // (due, seq) is unique, so the order is fixed.
  std::sort(running_.begin(), running_.end(),
                   [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  for (runningNext_ = 0; runningNext_ < running_.size();) {
    Call& c = running_[runningNext_++];
    // Taking the function out keeps it alive while it runs and makes IsPending answer false for
    // it, unless it schedules its key again.
    std::function<void()> fn = std::move(c.fn);
    c.fn = nullptr;
    if (!fn || !c.owner) continue;
    try {
      fn();
    } catch (const std::exception& e) {
      Debug::LogError("timed call '" + c.key + "' failed: " + e.what());
    } catch (...) {
      Debug::LogError("timed call '" + c.key + "' failed");
    }
  }
  running_.clear();
  runningNext_ = 0;
}

}  // namespace engine
