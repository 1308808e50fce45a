/*
 * Runs tweens and sequences from pooled states that handles address by index and generation. A
 * frame hook calls Update, which measures each top-level tween's elapsed time and passes it to
 * AdvanceTo; that plays loops, and ApplyLoopTime writes a value or walks a sequence's timeline,
 * which calls AdvanceTo on nested tweens. User callbacks may kill or create tweens at nearly any
 * step, so the code checks `live` after running them. Dead states stay in place until no pass is
 * on the stack, then Recycle frees their slots. Setup must precede playback, as sequences are
 * locked once started.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/num/Num.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tween {

using detail::Item;
using detail::kNone;
using detail::TweenState;

namespace {

// Frame times are floats summed into double clocks; a boundary this close counts as reached.
constexpr double kClockTolerance = 1e-5;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Beyond this many whole loops in one step, an endless tween skips ahead instead of replaying each.
constexpr int64_t kMaxLoopsPerStep = 10000;

double Seconds(float s) { return s > 0.0f ? static_cast<double>(s) : 0.0; }  // NaN too

// Null when there is no engine or no tween system yet, which turns queries and calls on handles
// into no-ops. Creating a tween goes through RequireSystem instead.
TweenSystem* FindSystem() {
  Engine* e = Engine::Current();
  return e ? e->FindSystem<TweenSystem>() : nullptr;
}
TweenSystem& RequireSystem() { return Engine::Require().System<TweenSystem>(); }
// Turns a handle into its state, or null once the tween has died. The pointer is looked up again
// for each call because a slot can pass to another tween.
TweenState* Resolve(uint32_t index, uint32_t generation) {
  TweenSystem* s = FindSystem();
  return s ? s->Find(index, generation) : nullptr;
}

// ---- Values ----

float At(float s, float e, double f) { return s + (e - s) * static_cast<float>(f); }
double At(double s, double e, double f) { return s + (e - s) * f; }
int32_t At(int32_t s, int32_t e, double f) {
  // The difference is taken in 64 bits, since two 32-bit ends can lie further apart than 32 bits
  // hold. Halves round to even: from 0 to 5 at f = 0.5 the change 2.5 gives 2.
  const double change = static_cast<double>(static_cast<int64_t>(e) - s);
  const int64_t offset = num::ToInt64(num::RoundHalfEven(change * f));
  // Added as unsigned, where overflow is defined to wrap, so an overshooting ease cannot cause
  // signed overflow.
  return static_cast<int32_t>(static_cast<uint32_t>(s) + static_cast<uint32_t>(offset));
}
int64_t At(int64_t s, int64_t e, double f) {
  // 64-bit integers need more precision than a double has.
  const long double change = static_cast<long double>(e) - static_cast<long double>(s);
  const long double v = static_cast<long double>(s) + std::nearbyintl(change * static_cast<long double>(f));
  // Both tests are negated so that NaN takes the first return. The upper one is strict because
  // 2^63 itself does not fit, and converting an out-of-range value to an integer is undefined.
  if (!(v >= -9223372036854775808.0L)) return std::numeric_limits<int64_t>::min();
  if (!(v < 9223372036854775808.0L)) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(v);
}
Color At(Color s, Color e, double f) {
  const float t = static_cast<float>(f);
  return {s.r + (e.r - s.r) * t, s.g + (e.g - s.g) * t, s.b + (e.b - s.b) * t, s.a + (e.a - s.a) * t};
}
Vector2 At(Vector2 s, Vector2 e, double f) {
  const float t = static_cast<float>(f);
  return {s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t};
}
Vector3 At(Vector3 s, Vector3 e, double f) {
  const float t = static_cast<float>(f);
  return {s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t, s.z + (e.z - s.z) * t};
}

template <class T>
T Offset(T a, T b) {
  if constexpr (std::is_integral_v<T>) {
    using U = std::make_unsigned_t<T>;
    // Unsigned addition keeps a relative end that overflows from being undefined behaviour; it
    // wraps instead.
    return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
  } else {
    return a + b;
  }
}

// Drives one value through a getter and a setter. The getter is read in Capture alone; afterwards
// each Apply computes from the stored ends, so outside changes to the value are overwritten and do
// not build up.
template <class T>
class ValueTween final : public detail::ValueDriver {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), endArg_(end) {}
  void Capture(bool relative) override {
    start_ = getter_ ? getter_() : T{};
    end_ = relative ? Offset(start_, endArg_) : endArg_;
  }
  void Apply(double f) override {
    if (!setter_) return;
    // The two ends are written as stored, because s + (e - s) need not equal e in floating point.
    // A yoyo or a rewind thus returns to the exact captured start.
    setter_(f == 0.0 ? start_ : f == 1.0 ? end_ : At(start_, end_, f));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  // The end as given by the caller: the final value, or the distance from the start when relative.
  // Capture settles which and fills end_.
  T endArg_;
  T start_{};
  T end_{};
};

void LogFailure(const char* what) { Debug::LogError(std::string("a tween failed and was killed: ") + what); }

}  // namespace

// ---- The system ----

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
  // The hook holds a raw pointer to this system, so the destructor has to remove it before the
  // object goes.
  hook_ = engine_.AddHook(Phase::Tweens, [this] { Update(); });
}

TweenSystem::~TweenSystem() { engine_.RemoveHook(hook_); }

// Dispose raises the generation, so an old handle fails the comparison even after its slot has
// been given to a new tween.
TweenState* TweenSystem::Find(uint32_t index, uint32_t generation) {
  if (index >= cores_.size()) return nullptr;
  TweenState* c = cores_[index].get();
  return (c->live && c->generation == generation) ? c : nullptr;
}

const TweenState* TweenSystem::Find(uint32_t index, uint32_t generation) const {
  return const_cast<TweenSystem*>(this)->Find(index, generation);
}

// Gives the effective loop count: 0 counts as 1, and a negative count means endless, reported as
// -1. Inside a sequence endless becomes 1, as the timeline needs a finite length.
int TweenSystem::Loops(const TweenState& c) {
  if (c.loops == 0) return 1;
  if (c.loops < 0) return c.parent != kNone ? 1 : -1;
  return c.loops;
}

double TweenSystem::TotalDuration(const TweenState& c) {
  const int loops = Loops(c);
  return loops < 0 ? kInfinity : c.duration * loops;
}

// Takes a recycled slot if there is one, else adds a state. States are held through pointers, so
// references to them stay valid when a callback creates a tween and cores_ grows.
TweenState& TweenSystem::Allocate(bool sequence) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(cores_.size());
    cores_.push_back(std::make_unique<TweenState>());
    cores_.back()->index = index;
  }
  TweenState& c = *cores_[index];
  c.live = true;
  c.sequence = sequence;
  c.ease = sequence ? Ease::Linear : Ease::OutQuad;
  const Engine::TimeState& t = engine_.time();
  // Both clocks are stamped now, so the first step measures time since creation and not since the
  // engine started.
  c.clock[0] = t.time;
  c.clock[1] = t.unscaledTime;
  active_.push_back(index);
  return c;
}

Tween TweenSystem::CreateTween(std::unique_ptr<detail::ValueDriver> driver, float duration, const Object* target) {
  TweenState& c = Allocate(false);
  c.driver = std::move(driver);
  c.duration = Seconds(duration);
  if (target) {
    c.target = Ref<Object>(const_cast<Object*>(target));
    c.hasTarget = true;
  }
  return Tween(c.index, c.generation);
}

Sequence TweenSystem::CreateSequence() {
  TweenState& c = Allocate(true);
  return Sequence(c.index, c.generation);
}

void TweenSystem::Reserve(int count) {
  const size_t n = static_cast<size_t>(std::max(0, count));
  cores_.reserve(n);
  active_.reserve(n);
  free_.reserve(n);
  released_.reserve(n);
}

int TweenSystem::ActiveCount() const {
  int n = 0;
  // A nested tween can still sit in active_ until the next Update removes it, hence the parent
  // test; a sequence counts as one.
  for (uint32_t i : active_) n += cores_[i]->live && cores_[i]->parent == kNone;
  return n;
}

template <class Match>
int TweenSystem::KillWhere(Match match, bool complete) {
  int count = 0;
  // Only the tweens there now: a callback may start new ones that match.
  const size_t n = active_.size();
  // Walked by index because Kill runs callbacks that may append to active_ and move its storage.
  // Nested tweens are passed over; they go with their sequence.
  for (size_t i = 0; i < n; ++i) {
    TweenState& c = *cores_[active_[i]];
    if (!c.live || c.parent != kNone || c.dying || !match(c)) continue;
    Kill(c, complete);
    ++count;
  }
  return count;
}

template <class Match>
bool TweenSystem::AnyActive(Match match) const {
  for (uint32_t i : active_) {
    const TweenState& c = *cores_[i];
    // A paused tween still counts as active here, whereas a completed one that is kept alive does
    // not.
    if (c.live && c.parent == kNone && !c.completed && !c.dying && match(c)) return true;
  }
  return false;
}

void TweenSystem::Update() {
  // While this count is above zero no slot is recycled, so the references held in this pass keep
  // pointing at the same tween even if a callback kills it.
  ++busy_;
  const Engine::TimeState& t = engine_.time();
  const double now[2] = {t.time, t.unscaledTime};
  // Tweens created by callbacks during the pass start in the next one.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenState& c = *cores_[active_[i]];
    if (!c.live || c.parent != kNone) continue;
    const double dt = c.unscaled ? now[1] - c.clock[1] : now[0] - c.clock[0];
    // Stamped before the pause test, so time spent paused is dropped and Play resumes without a
    // jump. Keeping both clocks current also lets SetUpdate switch between them in mid-play.
    c.clock[0] = now[0];
    c.clock[1] = now[1];
    if (!c.playing || c.completed) continue;
    // An exception from a getter, setter or callback ends this tween alone, without onKill; the
    // rest of the pass goes on.
    try {
      UpdateTop(c, dt);
    } catch (const std::exception& e) {
      LogFailure(e.what());
      Dispose(c);
    } catch (...) {
      LogFailure("unknown error");
      Dispose(c);
    }
  }
  --busy_;
  // Must come before Recycle: a slot freed while still listed here could be reused, listed twice
  // and then advanced twice in a frame.
  std::erase_if(active_, [this](uint32_t i) { return !cores_[i]->live || cores_[i]->parent != kNone; });
  if (busy_ == 0) Recycle();
}

void TweenSystem::UpdateTop(TweenState& c, double dt) {
  if (c.TargetGone()) {
    Dispose(c);
    return;
  }
  // Elapsed time includes the delay. With a delay of 0.5 and 0.499995 elapsed, t is -0.000005;
  // that is within the tolerance, so playback starts at 0.
  c.elapsed += dt;
  double t = c.elapsed - c.delay;
  if (t + kClockTolerance < 0.0) return;  // still in its delay
  AdvanceTo(c, SnapForward(c, std::max(0.0, t)));
  // Runs after the advance has returned, so onKill follows onComplete. Without autoKill the
  // completed state stays and can be restarted.
  if (c.live && c.completed && c.autoKill) KillNow(c);
}

// Moves a time that is just short of a loop boundary onto it, and caps it at the total. With d =
// 1, 0.999995 becomes 1, so the loop ends in this frame; 1.3 is left alone. For an endless tween
// the total is infinite and just the loop boundaries apply.
double TweenSystem::SnapForward(const TweenState& c, double t) {
  const double full = TotalDuration(c);
  const double d = c.duration;
  if (t + kClockTolerance >= full) return full;
  if (d > 0.0) {
    const double k = std::floor((t + kClockTolerance) / d);
    if (k * d > t) return k * d;
  }
  return t;
}

void TweenSystem::BeginPlayback(TweenState& c) {
  c.started = true;
  c.total = 0.0;
  c.currentLoop = 0;
  c.entryCounts = true;
  c.completed = false;
  if (c.sequence) {
    // Sorted once, here, because editing is refused after the start. The sort is stable, so items
    // at the same time keep the order in which they were placed.
    std::stable_sort(c.items.begin(), c.items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
  } else if (c.driver && !c.TargetGone()) {
    // Captured now and not at creation, so a tween that waits, or follows another in a sequence,
    // starts from the value it finds at that moment.
    c.driver->Capture(c.relative);
  }
  c.position = PositionAt(c, 0, 0.0);
  if (c.onStart && !c.TargetGone()) c.onStart();
}

// Converts time within a loop to an eased place on the timeline. On a yoyo's odd loops time is
// mirrored: with d = 2, 0.5 into loop 1 is evaluated at 1.5. Zero length gives 0 and avoids the
// division.
double TweenSystem::PositionAt(const TweenState& c, int64_t loop, double timeInLoop) const {
  const double d = c.duration;
  if (d <= 0.0) return 0.0;
  const bool mirrored = c.loopType == LoopType::Yoyo && loop % 2 == 1;
  return d * Evaluate(c.ease, (mirrored ? d - timeInLoop : timeInLoop) / d, c.easeAmplitude, c.easePeriod);
}

// With a linear ease and d = 2 a finished loop stands at 2. A restart loop enters at 0, which
// differs, so its entry counts; yoyo loop 1 enters at 2 - 0 = 2, so it does not. The exact
// comparison works because both places come from the same formula.
void TweenSystem::EnterLoop(TweenState& c, double timeInLoop) {
  // A restart loop jumps back to its start, whose callbacks count again; a yoyo loop turns where the
  // last one ended, and what sits there has run already.
  const double entry = PositionAt(c, c.currentLoop, timeInLoop);
  c.entryCounts = entry != c.position;
  c.position = entry;
}

void TweenSystem::ApplyLoopTime(TweenState& c, int64_t loop, double timeInLoop) {
  const double d = c.duration;
  // The loop's entry point counts once: at the first call after the loop was entered.
  const bool includeFrom = c.entryCounts;
  c.entryCounts = false;
  if (!c.sequence) {
    // A tween: the eased fraction (mirrored on the way back of a yoyo), written through its driver.
    if (c.TargetGone() || !c.driver) return;
    // A zero-length tween shows its end value, as there is no time to divide by.
    double f = 1.0;
    if (d > 0.0) {
      const bool mirrored = c.loopType == LoopType::Yoyo && loop % 2 == 1;
      f = Evaluate(c.ease, (mirrored ? d - timeInLoop : timeInLoop) / d, c.easeAmplitude, c.easePeriod);
    }
    c.driver->Apply(f);
    return;
  }
  // A sequence: the eased timeline position, and everything between the last one and it.
  const double from = c.position;
  const double to = PositionAt(c, loop, timeInLoop);
  // Stored before the timeline runs, so the next step starts from here even if a callback ends
  // this one early.
  c.position = to;
  RunTimeline(c, from, to, includeFrom);
}

// Plays what lies between two timeline places. A callback at 1.0 fires on the step from 0.9 to
// 1.0, and not on the step from 1.0 to 1.1, since 1.0 is not above 1.00001; the shared tolerance
// keeps it from firing twice or being missed. Equal places do nothing unless the entry counts.
void TweenSystem::RunTimeline(TweenState& seq, double from, double to, bool includeFrom) {
  auto fire = [&](Item& it) {
    if (it.callback && !seq.TargetGone()) it.callback();
  };
  if (to > from || (to == from && includeFrom)) {
    // Forwards, in timeline order.
    for (size_t i = 0; i < seq.items.size(); ++i) {
      Item& it = seq.items[i];
      // A callback fires when its time lies in (from, to], or [from, to] when the entry counts.
      if (it.tween == kNone) {
        const double e = it.start;
        const bool after = includeFrom ? e + kClockTolerance >= from : e > from + kClockTolerance;
        if (after && e <= to + kClockTolerance) {
          fire(it);
          // A callback may have killed the whole sequence, and with it the remaining items, so the
          // walk stops.
          if (!seq.live) return;
        }
        continue;
      }
      // A nested tween whose target died leaves the sequence; one not reached yet waits.
      TweenState& ch = *cores_[it.tween];
      if (!ch.live) continue;
      if (ch.TargetGone()) {
        Dispose(ch);
        continue;
      }
      if (to + kClockTolerance < it.start) continue;
      // The item's start already includes the nested tween's delay, so the difference is pure
      // playing time, capped at the nested total.
      const double local = SnapForward(ch, std::max(0.0, to - it.start));
      // Left alone when it already stands there.
      if (ch.started && local == ch.total) continue;
      AdvanceTo(ch, local);
      if (!seq.live) return;
    }
  } else if (to < from) {
    // Backwards (a yoyo loop on its way back), in reverse timeline order.
    for (size_t i = seq.items.size(); i-- > 0;) {
      Item& it = seq.items[i];
      // A callback fires when its time lies in [to, from), or [to, from] when the entry counts.
      if (it.tween == kNone) {
        const double e = it.start;
        const bool before = includeFrom ? e <= from + kClockTolerance : e + kClockTolerance < from;
        if (before && e + kClockTolerance >= to) {
          fire(it);
          if (!seq.live) return;
        }
        continue;
      }
      // Only nested tweens that have started run back.
      TweenState& ch = *cores_[it.tween];
      if (!ch.live || !ch.started) continue;
      if (ch.TargetGone()) {
        Dispose(ch);
        continue;
      }
      // Its own time, clamped to [0, its total], snapped to 0 within the clock tolerance.
      double local = to - it.start;
      // A place before the item's start gives a negative time, which means the nested tween
      // returns to its beginning; one already at 0 is skipped below.
      if (local - kClockTolerance <= 0.0) local = 0.0;
      local = std::min(local, TotalDuration(ch));
      if (local == ch.total) continue;
      AdvanceTo(ch, local);
      if (!seq.live) return;
    }
  }
}

// Brings a tween from its current total to `to`, in playing time without the delay, forwards or
// backwards. It is shared by top-level updates, nested tweens and completion, so loops and
// callbacks behave alike in the three. After each step that can run user code it returns at once
// if the tween has died.
void TweenSystem::AdvanceTo(TweenState& c, double to) {
  // Counted while on the stack, so Kill(complete) from a callback does not complete it a second time.
  struct Depth {
    TweenState& c;
    explicit Depth(TweenState& x) : c(x) { ++c.advancing; }
    // Done in a destructor so the count also drops when a callback throws.
    ~Depth() { --c.advancing; }
  } depth(c);
  // Runs a callback; false once c is gone (killed by it or by anything it called).
  auto fire = [&](std::function<void()>& fn) {
    if (fn && !c.TargetGone()) fn();
    return c.live;
  };
  // The first advance captures the start and raises onStart.
  if (!c.started) {
    BeginPlayback(c);
    if (!c.live) return;
  }
  // A zero-length tween shows its end and completes at once, every callback in one go.
  const double d = c.duration;
  if (d <= 0.0) {
    if (c.completed) return;
    ApplyLoopTime(c, 0, 0.0);
    if (!c.live) return;
    c.completed = true;
    // The chain stops as soon as one of the callbacks kills the tween.
    if (fire(c.onUpdate) && fire(c.onStepComplete)) fire(c.onComplete);
    return;
  }
  bool finished = false;
  if (to >= c.total) {
    // Forwards.
    if (c.completed) return;
    const int loops = Loops(c);
    // An endless tween far behind skips whole loops (an even number, so a yoyo keeps its direction).
    if (loops < 0) {
      // Capped before the cast, because converting a double beyond the 64-bit range is undefined.
      const int64_t target = static_cast<int64_t>(std::min(std::floor(to / d), 9.0e15));
      if (target - c.currentLoop > kMaxLoopsPerStep) {
        // Leaves the last few loops to be played normally. From loop 0 to target 20001 the skip is
        // 19999, made even as 19998, and the loop below plays 19998 to 20001.
        int64_t skip = target - c.currentLoop - 2;
        skip -= skip % 2;
        c.currentLoop += skip;
        c.entryCounts = true;
        c.position = PositionAt(c, c.currentLoop, 0.0);
      }
    }
    // Each loop that `to` passes plays to its end and raises onStepComplete, the last one excepted;
    // the loop `to` lands in plays up to there.
    for (;;) {
      const double loopStart = static_cast<double>(c.currentLoop) * d;
      const double loopEnd = loopStart + d;
      // With d = 1 and `to` 2.5, loops 0 and 1 play to their ends and raise onStepComplete, then
      // loop 2 plays up to 0.5. Landing exactly on a boundary completes the loop before it.
      if (to >= loopEnd) {
        ApplyLoopTime(c, c.currentLoop, d);
        if (!c.live) return;
        c.total = loopEnd;
        if (loops >= 0 && c.currentLoop + 1 >= loops) {
          // The loop index stays on the last loop, so a later backward run begins from that loop's
          // end.
          finished = true;
          break;
        }
        if (!fire(c.onStepComplete)) return;
        ++c.currentLoop;
        EnterLoop(c, 0.0);
        continue;
      }
      ApplyLoopTime(c, c.currentLoop, to - loopStart);
      if (!c.live) return;
      c.total = to;
      break;
    }
  } else {
    // Backwards (only a yoyo sequence carries a nested tween back): each loop start that `to` passes
    // shows that loop at 0 and enters the one before at its end; then the landing point.
    c.completed = false;
    for (;;) {
      const double loopStart = static_cast<double>(c.currentLoop) * d;
      // Strictly less, so landing exactly on a loop's start stays in that loop instead of entering
      // the one before.
      if (to < loopStart && c.currentLoop > 0) {
        ApplyLoopTime(c, c.currentLoop, 0.0);
        if (!c.live) return;
        --c.currentLoop;
        c.total = loopStart;
        EnterLoop(c, d);
        continue;
      }
      ApplyLoopTime(c, c.currentLoop, std::max(0.0, to - loopStart));
      if (!c.live) return;
      c.total = std::max(0.0, to);
      break;
    }
  }
  // onUpdate after every advance; at the end also the last onStepComplete and onComplete.
  if (finished) c.completed = true;
  if (!fire(c.onUpdate) || !finished) return;
  if (fire(c.onStepComplete)) fire(c.onComplete);
}

// Puts values back to the captured start without raising callbacks. Children are rewound last to
// first, so of several that write one property the earliest has the final say. `started` stays
// true: a replay uses the same captured start and does not raise onStart again.
void TweenSystem::Rewind(TweenState& c) {
  if (!c.started) return;
  if (c.sequence) {
    for (size_t i = c.items.size(); i-- > 0;) {
      if (c.items[i].tween == kNone) continue;
      TweenState& ch = *cores_[c.items[i].tween];
      if (ch.live) Rewind(ch);
    }
  } else if (c.driver && !c.TargetGone()) {
    c.driver->Apply(0.0);
  }
  c.total = 0.0;
  c.currentLoop = 0;
  c.completed = false;
  c.entryCounts = true;
  c.position = PositionAt(c, 0, 0.0);
}

// Finishes a tween at once, skipping what is left of its delay. An endless one has no end, so it
// is shown at the end of the current loop and raises neither onUpdate nor onComplete of its own.
void TweenSystem::CompleteNow(TweenState& c) {
  if (Loops(c) < 0) {  // endless: to the end of the current loop
    if (!c.started) {
      BeginPlayback(c);
      if (!c.live) return;
    }
    ApplyLoopTime(c, c.currentLoop, c.duration);
    return;
  }
  AdvanceTo(c, TotalDuration(c));
}

// Ends a top-level tween, if asked after completing it. Nested tweens are refused, since their
// sequence owns them. The busy count covers callbacks run here outside an Update; the slot itself
// is freed by a later Update.
void TweenSystem::Kill(TweenState& c, bool complete) {
  if (!c.live || c.parent != kNone || c.dying) return;
  ++busy_;
  try {
    if (complete && c.advancing == 0) CompleteNow(c);
    // Completing runs callbacks, and one of them may already have killed the tween.
    if (c.live) KillNow(c);
  } catch (const std::exception& e) {
    LogFailure(e.what());
    Dispose(c);
  } catch (...) {
    LogFailure("unknown error");
    Dispose(c);
  }
  --busy_;
}

void TweenSystem::KillNow(TweenState& c) {
  if (c.dying) return;
  // Set before onKill so that a Kill from inside that callback returns early instead of raising it
  // again.
  c.dying = true;
  if (c.onKill && !c.TargetGone()) c.onKill();
  Dispose(c);
}

// Ends a tween without callbacks. Handles stop resolving at once because the generation changes,
// but the driver and the callbacks stay until Recycle, as one of them may be running right now.
// Nested tweens are disposed of with their sequence.
void TweenSystem::Dispose(TweenState& c) {
  if (!c.live) return;
  c.live = false;
  ++c.generation;
  released_.push_back(c.index);
  for (Item& it : c.items) {
    if (it.tween != kNone) Dispose(*cores_[it.tween]);
  }
}

void TweenSystem::Recycle() {
  for (uint32_t index : released_) {
    TweenState& c = *cores_[index];
    const uint32_t generation = c.generation;
    // Resetting the state destroys its driver, callbacks and items. The generation is carried
    // over, or handles to the old tween would match the next one in this slot.
    c = TweenState{};
    c.index = index;
    c.generation = generation;
    free_.push_back(index);
  }
  released_.clear();
}

// Plays from the beginning, delay included, as elapsed goes back to 0. The clocks are stamped
// again so that time before this call is not counted in the next step, and a paused tween starts
// running.
void TweenSystem::Restart(TweenState& c) {
  if (!c.live || c.parent != kNone) return;
  ++busy_;
  try {
    Rewind(c);
  } catch (const std::exception& e) {
    LogFailure(e.what());
    Dispose(c);
  } catch (...) {
    LogFailure("unknown error");
    Dispose(c);
  }
  --busy_;
  c.elapsed = 0.0;
  c.completed = false;
  c.playing = true;
  const Engine::TimeState& t = engine_.time();
  c.clock[0] = t.time;
  c.clock[1] = t.unscaledTime;
}

bool TweenSystem::Editable(const TweenState& seq) const {
  if (seq.live && seq.sequence && !seq.started && seq.parent == kNone) return true;
  Debug::LogError("a sequence can change only before it starts and while it is in no other sequence");
  return false;
}

// Places a tween on the timeline and makes the sequence its owner. Its delay and length are read
// here, so delay and loops have to be set before the tween is added; later changes do not move the
// items or lengthen the sequence.
void TweenSystem::Add(TweenState& seq, Place place, double at, TweenState& child) {
  if (!Editable(seq)) return;
  if (&seq == &child || !child.live || child.started || child.parent != kNone) {
    Debug::LogError("a sequence takes only a tween that has not started and is in no other sequence");
    return;
  }
  child.parent = seq.index;
  // An endless child plays once, so that the length below is finite.
  if (child.loops < 0) child.loops = 1;
  const double length = child.delay + TotalDuration(child);
  double start = 0.0;
  switch (place) {
    case Place::Append: start = seq.duration; break;
    case Place::Join: start = seq.lastTweenStart; break;
    case Place::Insert: start = std::max(0.0, at); break;
    case Place::Prepend:
      // Everything already there moves back by the new length, which leaves 0 free for the
      // prepended tween.
      for (Item& it : seq.items) it.start += length;
      break;
  }
  Item item;
  // For a sequence of length 2, appending a tween with delay 0.5 and duration 1 puts the item at
  // 2.5 and the new length at 3.5. lastTweenStart keeps 2, the place before the delay, so a joined
  // tween applies its own delay from there.
  item.start = start + child.delay;
  item.tween = child.index;
  if (place == Place::Prepend) {
    seq.items.insert(seq.items.begin(), std::move(item));
    seq.duration += length;
  } else {
    seq.items.push_back(std::move(item));
    seq.duration = std::max(seq.duration, start + length);
  }
  seq.lastTweenStart = start;
}

void TweenSystem::AddInterval(TweenState& seq, bool prepend, double seconds) {
  if (!Editable(seq)) return;
  seconds = std::max(0.0, seconds);
  if (prepend) {
    for (Item& it : seq.items) it.start += seconds;
    // Shifted with the items, so a following Join still lines up with the same tween. An appended
    // interval changes just the length, which pushes back the next Append.
    seq.lastTweenStart += seconds;
  }
  seq.duration += seconds;
}

// A callback takes no time, so prepending one shifts nothing; it goes first in the list and the
// stable sort keeps it ahead of others at 0. lastTweenStart is left alone, so Join after a
// callback still refers to the last tween added.
void TweenSystem::AddCallback(TweenState& seq, Place place, double at, std::function<void()> fn) {
  if (!Editable(seq) || !fn) return;
  Item item;
  item.callback = std::move(fn);
  switch (place) {
    case Place::Prepend:
      seq.items.insert(seq.items.begin(), std::move(item));
      return;
    case Place::Insert:
      item.start = std::max(0.0, at);
      break;
    default:
      item.start = seq.duration;
      break;
  }
  // An insert past the end lengthens the sequence, so that the callback is reached.
  seq.duration = std::max(seq.duration, item.start);
  seq.items.push_back(std::move(item));
}

// ---- Handles ----

template <class Self>
Self& TweenControl<Self>::SetId(std::string id) {
  if (TweenState* c = Resolve(index_, generation_)) {
    // Hashed before the string is moved away. The standard gives std::string and std::string_view
    // of equal text equal hashes, which the lookups by id rely on.
    c->idHash = std::hash<std::string>{}(id);
    c->id = std::move(id);
    c->hasId = true;
  }
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::SetTarget(const Object* target) {
  if (TweenState* c = Resolve(index_, generation_)) {
    c->target = Ref<Object>(const_cast<Object*>(target));
    // A null target unbinds the tween, so it no longer ends with an object.
    c->hasTarget = target != nullptr;
  }
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::SetEase(Ease ease, double amplitude, double period) {
  if (TweenState* c = Resolve(index_, generation_)) {
    c->ease = ease;
    c->easeAmplitude = amplitude;
    c->easePeriod = period;
  }
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::SetDelay(float seconds) {
  if (TweenState* c = Resolve(index_, generation_)) c->delay = Seconds(seconds);
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::SetLoops(int loops, LoopType type) {
  if (TweenState* c = Resolve(index_, generation_)) {
    // Negative counts become -1, endless, and 0 becomes 1: -5 gives -1.
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
  }
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::SetRelative(bool relative) {
  // Read when the start is captured, so it has no effect once the tween has started.
  if (TweenState* c = Resolve(index_, generation_)) c->relative = relative;
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::SetAutoKill(bool autoKill) {
  if (TweenState* c = Resolve(index_, generation_)) c->autoKill = autoKill;
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::SetUpdate(bool unscaled) {
  if (TweenState* c = Resolve(index_, generation_)) c->unscaled = unscaled;
  return static_cast<Self&>(*this);
}

// Generates the callback setters, which differ just in the field they fill. Setting a callback
// again replaces the one before.
#define KELVARIS_TWEEN_CALLBACK(Name, field)                                    \
  template <class Self>                                                         \
  Self& TweenControl<Self>::Name(std::function<void()> fn) {                    \
    if (TweenState* c = Resolve(index_, generation_)) c->field = std::move(fn); \
    return static_cast<Self&>(*this);                                           \
  }
KELVARIS_TWEEN_CALLBACK(OnStart, onStart)
KELVARIS_TWEEN_CALLBACK(OnUpdate, onUpdate)
KELVARIS_TWEEN_CALLBACK(OnStepComplete, onStepComplete)
KELVARIS_TWEEN_CALLBACK(OnComplete, onComplete)
KELVARIS_TWEEN_CALLBACK(OnKill, onKill)
#undef KELVARIS_TWEEN_CALLBACK

template <class Self>
void TweenControl<Self>::Kill(bool complete) const {
  // A handle that resolves proves that the system exists, so the second lookup needs no check.
  if (TweenState* c = Resolve(index_, generation_)) FindSystem()->Kill(*c, complete);
}

template <class Self>
void TweenControl<Self>::Restart() const {
  if (TweenState* c = Resolve(index_, generation_)) FindSystem()->Restart(*c);
}

template <class Self>
void TweenControl<Self>::Pause() const {
  if (TweenState* c = Resolve(index_, generation_)) c->playing = false;
}

template <class Self>
void TweenControl<Self>::Play() const {
  if (TweenState* c = Resolve(index_, generation_)) c->playing = true;
}

template <class Self>
bool TweenControl<Self>::IsActive() const {
  // True for paused tweens as well, and for completed ones kept by SetAutoKill(false).
  return Resolve(index_, generation_) != nullptr;
}

template <class Self>
bool TweenControl<Self>::IsPlaying() const {
  const TweenState* c = Resolve(index_, generation_);
  return c && c->playing && !c->completed;
}

template <class Self>
bool TweenControl<Self>::IsComplete() const {
  const TweenState* c = Resolve(index_, generation_);
  return c && c->completed;
}

template <class Self>
float TweenControl<Self>::Duration(bool includeLoops) const {
  const TweenState* c = Resolve(index_, generation_);
  if (!c) return 0.0f;
  if (!includeLoops) return static_cast<float>(c->duration);
  const double full = TweenSystem::TotalDuration(*c);
  // Endless tweens report -1, and a dead handle above gives 0.
  return std::isinf(full) ? -1.0f : static_cast<float>(full);
}

// The member bodies are in this source file, so the two handle types must be instantiated here for
// other files to link.
template class TweenControl<Tween>;
template class TweenControl<Sequence>;

namespace {
// Resolves the sequence and runs the edit if it is still alive; a dead one is ignored, and the
// reference is returned either way so that calls can be chained.
template <class Fn>
Sequence& Edit(Sequence& self, uint32_t index, uint32_t generation, Fn fn) {
  TweenSystem* s = FindSystem();
  TweenState* c = s ? s->Find(index, generation) : nullptr;
  if (c) fn(*s, *c);
  return self;
}
}  // namespace

Sequence& Sequence::Append(Tween t) {
  return Edit(*this, index_, generation_, [&](TweenSystem& s, TweenState& c) {
    // The nested tween is resolved too, so a handle that has died adds nothing.
    if (TweenState* ch = s.Find(t.index_, t.generation_)) s.Add(c, TweenSystem::Place::Append, 0.0, *ch);
  });
}
Sequence& Sequence::Join(Tween t) {
  return Edit(*this, index_, generation_, [&](TweenSystem& s, TweenState& c) {
    if (TweenState* ch = s.Find(t.index_, t.generation_)) s.Add(c, TweenSystem::Place::Join, 0.0, *ch);
  });
}
Sequence& Sequence::Insert(float at, Tween t) {
  return Edit(*this, index_, generation_, [&](TweenSystem& s, TweenState& c) {
    if (TweenState* ch = s.Find(t.index_, t.generation_)) s.Add(c, TweenSystem::Place::Insert, Seconds(at), *ch);
  });
}
Sequence& Sequence::Prepend(Tween t) {
  return Edit(*this, index_, generation_, [&](TweenSystem& s, TweenState& c) {
    if (TweenState* ch = s.Find(t.index_, t.generation_)) s.Add(c, TweenSystem::Place::Prepend, 0.0, *ch);
  });
}
Sequence& Sequence::AppendInterval(float seconds) {
  return Edit(*this, index_, generation_,
              [&](TweenSystem& s, TweenState& c) { s.AddInterval(c, false, Seconds(seconds)); });
}
Sequence& Sequence::PrependInterval(float seconds) {
  return Edit(*this, index_, generation_,
              [&](TweenSystem& s, TweenState& c) { s.AddInterval(c, true, Seconds(seconds)); });
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  return Edit(*this, index_, generation_,
              [&](TweenSystem& s, TweenState& c) { s.AddCallback(c, TweenSystem::Place::Append, 0.0, std::move(fn)); });
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  return Edit(*this, index_, generation_, [&](TweenSystem& s, TweenState& c) {
    s.AddCallback(c, TweenSystem::Place::Insert, Seconds(at), std::move(fn));
  });
}
Sequence& Sequence::PrependCallback(std::function<void()> fn) {
  return Edit(*this, index_, generation_, [&](TweenSystem& s, TweenState& c) {
    s.AddCallback(c, TweenSystem::Place::Prepend, 0.0, std::move(fn));
  });
}

// ---- Free functions ----

template <Tweenable T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T end, float duration) {
  // Without a target the tween is not tied to an object's life; whatever the getter and setter
  // capture must outlive it.
  return RequireSystem().CreateTween(std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end),
                                     duration, nullptr);
}

template <Tweenable T>
Tween To(const Object* target, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
  return RequireSystem().CreateTween(std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end),
                                     duration, target);
}

// Instantiates both overloads for a value type. A new type needs a line below, an At overload, and
// an Offset that works for it, either as an integer or through operator+.
#define KELVARIS_TWEEN_VALUE(T)                                                                         \
  template Tween To<T>(std::function<T()>, std::function<void(T)>, T, float);                          \
  template Tween To<T>(const Object*, std::function<T()>, std::function<void(T)>, T, float);
KELVARIS_TWEEN_VALUE(int32_t)
KELVARIS_TWEEN_VALUE(int64_t)
KELVARIS_TWEEN_VALUE(float)
KELVARIS_TWEEN_VALUE(double)
KELVARIS_TWEEN_VALUE(Color)
KELVARIS_TWEEN_VALUE(Vector2)
KELVARIS_TWEEN_VALUE(Vector3)
#undef KELVARIS_TWEEN_VALUE

Sequence NewSequence() { return RequireSystem().CreateSequence(); }

int Kill(std::string_view id, bool complete) {
  TweenSystem* s = FindSystem();
  if (!s) return 0;
  const size_t hash = std::hash<std::string_view>{}(id);
  // The hash is compared first so that most mismatches cost no string comparison; the text
  // decides, as different ids can share a hash.
  return s->KillWhere([&](const TweenState& c) { return c.hasId && c.idHash == hash && c.id == id; }, complete);
}

int Kill(const Object* target, bool complete) {
  TweenSystem* s = FindSystem();
  if (!s || !target) return 0;
  // The address is compared with the tween's live target, so tweens that were never bound to an
  // object do not match.
  return s->KillWhere([&](const TweenState& c) { return c.hasTarget && c.target.get() == target; }, complete);
}

int KillAll(bool complete) {
  TweenSystem* s = FindSystem();
  return s ? s->KillWhere([](const TweenState&) { return true; }, complete) : 0;
}

bool IsTweening(std::string_view id) {
  TweenSystem* s = FindSystem();
  if (!s) return false;
  const size_t hash = std::hash<std::string_view>{}(id);
  return s->AnyActive([&](const TweenState& c) { return c.hasId && c.idHash == hash && c.id == id; });
}

bool IsTweening(const Object* target) {
  TweenSystem* s = FindSystem();
  if (!s || !target) return false;
  return s->AnyActive([&](const TweenState& c) { return c.hasTarget && c.target.get() == target; });
}

int ActiveCount() {
  TweenSystem* s = FindSystem();
  return s ? s->ActiveCount() : 0;
}

// Tweens and sequences share one pool, so the two counts are added. This reserves room in the
// lists but creates no states, and it sets no upper limit.
void SetCapacity(int tweeners, int sequences) { RequireSystem().Reserve(tweeners + sequences); }

}  // namespace engine::tween
