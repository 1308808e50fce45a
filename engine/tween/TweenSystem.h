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

struct Item {
  double start = 0.0;
  uint32_t tween = kNone;          // a nested tween or sequence, or else
  std::function<void()> callback;  // a callback
};

struct Core {
  uint32_t index = 0;
  uint32_t generation = 1;
  bool live = false;
  bool sequence = false;
  uint32_t parent = kNone;  // the sequence holding it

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

  std::unique_ptr<ValueDriver> driver;
  std::vector<Item> items;
  double lastTweenStart = 0.0;

  bool started = false;
  bool completed = false;
  bool fresh = true;  // nothing swept yet in the current loop: its entry point still counts
  bool dying = false;
  int advancing = 0;  // AdvanceTo calls on the stack
  double elapsed = 0.0;   // top level: time since creation or Restart, delay included
  double total = 0.0;     // time since the start, over all loops
  double position = 0.0;  // sequences: the timeline position last swept to
  int64_t pass = 0;       // the current loop
  double clock[2] = {0.0, 0.0};

  bool TargetGone() const { return hasTarget && !target; }
};

}  // namespace detail

class TweenSystem : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;

  Tween CreateTween(std::unique_ptr<detail::ValueDriver> driver, float duration, const Object* target);
  Sequence CreateSequence();
  detail::Core* Find(uint32_t index, uint32_t generation);
  const detail::Core* Find(uint32_t index, uint32_t generation) const;

  void Kill(detail::Core& c, bool complete);
  void Restart(detail::Core& c);
  // Over the top-level tweens (defined where used).
  template <class Match>
  int KillWhere(Match match, bool complete);
  template <class Match>
  bool AnyActive(Match match) const;
  int ActiveCount() const;
  void Reserve(int count);

  enum class Place { Append, Join, Insert, Prepend };
  void Add(detail::Core& seq, Place place, double at, detail::Core& child);
  void AddInterval(detail::Core& seq, bool prepend, double seconds);
  void AddCallback(detail::Core& seq, Place place, double at, std::function<void()> fn);

  static double LoopDuration(const detail::Core& c) { return c.duration; }
  static int Loops(const detail::Core& c);
  static double Full(const detail::Core& c);

 private:
  detail::Core& Allocate(bool sequence);
  void Update();
  void UpdateTop(detail::Core& c, double dt);
  void AdvanceTo(detail::Core& c, double to);
  void EnterPass(detail::Core& c, double timeInPass);
  void Sweep(detail::Core& c, int64_t pass, double timeInPass);
  void SweepItems(detail::Core& seq, double from, double to, bool include);
  void Startup(detail::Core& c);
  void Rewind(detail::Core& c);
  void CompleteNow(detail::Core& c);
  void KillNow(detail::Core& c);
  void Dispose(detail::Core& c);
  bool Editable(const detail::Core& seq) const;
  double PositionAt(const detail::Core& c, int64_t pass, double timeInPass) const;
  void Recycle();

  Engine& engine_;
  std::vector<std::unique_ptr<detail::Core>> cores_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> released_;  // freed, waiting for the end of the pass
  std::vector<uint32_t> active_;    // top-level tweens in creation order
  int busy_ = 0;                    // updates or callbacks on the stack
  Engine::HookId hook_ = 0;
};

}  // namespace engine::tween
