#pragma once
// The tween library: value tweens through a getter and a setter, sequences, and global queries by id
// and target. Transform shortcuts are in Shortcuts.h; other shortcuts are thin helpers over the bound
// value tween:
//
//   Tween FadeAlpha(CanvasGroup* cg, float to, float duration) {
//     return tween::To<float>(cg, [cg] { return cg->alpha(); }, [cg](float a) { cg->SetAlpha(a); }, to, duration);
//   }
//
// Timing. Tweens advance in the Tweens phase of the frame, by game time, or by real time with
// SetUpdate(true). A tween's clock starts when it is created: one created before the phase (in Update,
// say) starts in that frame's phase with 0 s elapsed, one created later starts in the next frame's. The
// start value is read through the getter when the tween starts (after its delay); a tween's delay runs
// once, before the first loop. Sequence callbacks run in the first update whose elapsed time reaches
// them, in timeline order (then in the order they were added), several in one update if need be; on the
// way back of a yoyo loop they run again, in reverse order. Clock values within 10 microseconds of a
// boundary count as having reached it.
//
// Endings. A tween completes after its last loop: on-step-complete, then on-complete, then, unless
// auto-kill is off, it is killed (on-kill). A killed tween never completes (Kill(id, true) first jumps to
// the end and completes it; with endless loops it only goes to the end of the current loop). A tween
// bound to a target (SetTarget, or the target overload of To) ends silently when the target is
// destroyed: no write, no callback. Kill and the queries by id or target see only tweens that are not
// inside a sequence; a tween added to a sequence belongs to it (set it up before adding it; endless loops
// become one loop there). An exception from a getter, setter or callback is logged and ends its tween.
//
// Integer values are start + change * eased fraction, rounded half to even; the first and last writes
// are the exact start and end values.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {
class Object;
}

namespace engine::tween {

enum class LoopType : uint8_t { Restart, Yoyo };

template <class T>
concept Tweenable = std::same_as<T, int32_t> || std::same_as<T, int64_t> || std::same_as<T, float> ||
                    std::same_as<T, double> || std::same_as<T, Color> || std::same_as<T, Vector2> ||
                    std::same_as<T, Vector3>;

class Tween;
class Sequence;

// Settings and control shared by tweens and sequences. Handles are small values; one whose tween has
// ended reads as inactive and ignores every call.
template <class Self>
class TweenControl {
 public:
  Self& SetId(std::string id);
  Self& SetTarget(const Object* target);
  Self& SetEase(Ease ease, double amplitude = kDefaultParameter, double period = kDefaultParameter);
  Self& SetDelay(float seconds);
  // -1 loops for ever.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is taken as an offset from the start value.
  Self& SetRelative(bool relative = true);
  // Off: the tween stays after completing, for Restart.
  Self& SetAutoKill(bool autoKill);
  // True: real time, not affected by the time scale.
  Self& SetUpdate(bool unscaled);
  Self& OnStart(std::function<void()> fn);
  Self& OnUpdate(std::function<void()> fn);
  Self& OnStepComplete(std::function<void()> fn);
  Self& OnComplete(std::function<void()> fn);
  Self& OnKill(std::function<void()> fn);

  void Kill(bool complete = false) const;
  // From the start again (delay included); needs auto-kill off once it has completed.
  void Restart() const;
  void Pause() const;
  void Play() const;

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // One loop, or all loops (-1 for endless ones); delay not included.
  float Duration(bool includeLoops = true) const;

 protected:
  uint32_t index_ = UINT32_MAX;
  uint32_t generation_ = 0;
  friend class TweenSystem;
  friend class Sequence;
};

class Tween : public TweenControl<Tween> {
 public:
  Tween() = default;

 private:
  friend class TweenSystem;
  friend class Sequence;
  Tween(uint32_t index, uint32_t generation) {
    index_ = index;
    generation_ = generation;
  }
};

// A timeline of tweens, callbacks and intervals. Build it in the frame it is created, before it starts.
class Sequence : public TweenControl<Sequence> {
 public:
  Sequence() = default;
  operator Tween() const { return Tween(index_, generation_); }

  // At the end of the timeline.
  Sequence& Append(Tween t);
  // At the start of the tween last added.
  Sequence& Join(Tween t);
  Sequence& Insert(float at, Tween t);
  // At the start; everything already there moves later by its length.
  Sequence& Prepend(Tween t);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);
  Sequence& PrependCallback(std::function<void()> fn);

 private:
  friend class TweenSystem;
  Sequence(uint32_t index, uint32_t generation) {
    index_ = index;
    generation_ = generation;
  }
};

extern template class TweenControl<Tween>;
extern template class TweenControl<Sequence>;

// A value tween: from the getter's value when it starts to `end` in `duration` seconds.
template <Tweenable T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T end, float duration);
// The same, bound to a target: it ends silently once the target is destroyed.
template <Tweenable T>
Tween To(const Object* target, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float duration);

Sequence NewSequence();

// Returns the number of tweens killed.
int Kill(std::string_view id, bool complete = false);
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);
// Started or waiting for its delay, and neither completed nor killed.
bool IsTweening(std::string_view id);
bool IsTweening(const Object* target);
// Tweens not inside a sequence that are still alive.
int ActiveCount();
// Room for this many tweens and sequences, so that creating them later does not grow the lists.
void SetCapacity(int tweeners, int sequences);

}  // namespace engine::tween
