#pragma once
// The per-engine tween runner behind Tween.h. Tweens live in reusable slots addressed by index and
// generation; an update walks plain index lists and allocates nothing. Slots freed while an update or a
// callback runs are recycled only after the frame's pass, so a callback may kill anything, itself
// included.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

namespace detail {

// Reads the start value and writes values for one value tween.
class ValueDriver {
 public:
  virtual ~ValueDriver() = default;
  virtual void Capture(bool relative) = 0;
  virtual void Apply(double eased) = 0;
};

inline constexpr uint32_t kNone = UINT32_MAX;

// One entry of a sequence's timeline.
struct Item {
  double start = 0.0;
  uint32_t tween = kNone;          // a nested tween or sequence, or else
  std::function<void()> callback;  // a callback
};

// Everything one tween or sequence is: its slot, its settings, and where its playback stands.
struct TweenState {
  // ---- The slot
  uint32_t index = 0;
  uint32_t generation = 1;
  bool live = false;
  bool sequence = false;
  uint32_t parent = kNone;  // the sequence holding it

  // ---- Settings
  std::string id;
  size_t idHash = 0;
  bool hasId = false;
  Ref<Object> target;
  bool hasTarget = false;
  double delay = 0.0;
  double duration = 0.0;  // one loop; for a sequence the length of its timeline
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  double easeAmplitude = kDefaultParameter;
  double easePeriod = kDefaultParameter;
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;
  bool playing = true;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // ---- What it plays: a value (tweens) or a timeline (sequences)
  std::unique_ptr<ValueDriver> driver;
  std::vector<Item> items;
  double lastTweenStart = 0.0;

  // ---- Playback
  bool started = false;
  bool completed = false;
  bool entryCounts = true;  // nothing swept yet in the current loop: its entry point still counts
  bool dying = false;
  int advancing = 0;             // AdvanceTo calls on the stack
  double elapsed = 0.0;          // top level: time since creation or Restart, delay included
  double total = 0.0;            // time since the start, over all loops
  double position = 0.0;         // sequences: the timeline position last swept to
  int64_t currentLoop = 0;       // counted from 0
  double clock[2] = {0.0, 0.0};  // scaled and unscaled engine time at its last update

  bool TargetGone() const { return hasTarget && !target; }
};

}  // namespace detail

class TweenSystem : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;

  Tween CreateTween(std::unique_ptr<detail::ValueDriver> driver, float duration, const Object* target);
  Sequence CreateSequence();
  detail::TweenState* Find(uint32_t index, uint32_t generation);
  const detail::TweenState* Find(uint32_t index, uint32_t generation) const;

  void Kill(detail::TweenState& c, bool complete);
  void Restart(detail::TweenState& c);
  // Over the top-level tweens (defined where used).
  template <class Match>
  int KillWhere(Match match, bool complete);
  template <class Match>
  bool AnyActive(Match match) const;
  int ActiveCount() const;
  void Reserve(int count);

  enum class Place { Append, Join, Insert, Prepend };
  void Add(detail::TweenState& seq, Place place, double at, detail::TweenState& child);
  void AddInterval(detail::TweenState& seq, bool prepend, double seconds);
  void AddCallback(detail::TweenState& seq, Place place, double at, std::function<void()> fn);

  static double LoopDuration(const detail::TweenState& c) { return c.duration; }
  static int Loops(const detail::TweenState& c);
  // All loops; infinite for an endless top-level tween.
  static double TotalDuration(const detail::TweenState& c);

 private:
  detail::TweenState& Allocate(bool sequence);
  void Update();
  void UpdateTop(detail::TweenState& c, double dt);
  // t (seconds since the start) moved up to the end or to a loop boundary that lies within the
  // clock tolerance ahead, so a float-summed clock still reaches them.
  static double SnapForward(const detail::TweenState& c, double t);
  // Plays c to `to` seconds since its start (over all loops, delay excluded), forwards or back,
  // firing loop and completion callbacks on the way.
  void AdvanceTo(detail::TweenState& c, double to);
  // The first advance: orders a sequence's timeline or captures a tween's start value, then onStart.
  void BeginPlayback(detail::TweenState& c);
  // Moves a sequence's position to where the current loop begins (timeInLoop 0 forwards, the loop's
  // end backwards) and decides whether what sits there fires again.
  void EnterLoop(detail::TweenState& c, double timeInLoop);
  // Shows c at timeInLoop of the given loop: a tween writes its eased value, a sequence runs its
  // timeline from its last position to there.
  void ApplyLoopTime(detail::TweenState& c, int64_t loop, double timeInLoop);
  // Fires the callbacks and advances the nested tweens that lie between from and to, in timeline
  // order (reverse order backwards); includeFrom counts an entry exactly at from.
  void RunTimeline(detail::TweenState& seq, double from, double to, bool includeFrom);
  void Rewind(detail::TweenState& c);
  void CompleteNow(detail::TweenState& c);
  void KillNow(detail::TweenState& c);
  void Dispose(detail::TweenState& c);
  bool Editable(const detail::TweenState& seq) const;
  double PositionAt(const detail::TweenState& c, int64_t loop, double timeInLoop) const;
  void Recycle();

  Engine& engine_;
  std::vector<std::unique_ptr<detail::TweenState>> cores_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> released_;  // freed, waiting for the end of the pass
  std::vector<uint32_t> active_;    // top-level tweens in creation order
  int busy_ = 0;                    // updates or callbacks on the stack
  Engine::HookId hook_ = 0;
};

}  // namespace engine::tween
