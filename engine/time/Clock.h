#pragma once
// The clocks the engine reads: a UTC wall clock and a monotonic clock (unaffected by changes of the
// device's time setting). Both are interfaces; the process-wide ones are the system's unless a test
// (or the app) installs others. Tests use ScopedClocks and set the time by hand.
#include <memory>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace engine {

class UtcClock {
 public:
  virtual ~UtcClock() = default;
  virtual DateTime UtcNow() = 0;
};

class MonotonicClock {
 public:
  virtual ~MonotonicClock() = default;
  // Time since an arbitrary fixed start; never goes back.
  virtual TimeSpan Elapsed() = 0;
};

class SystemUtcClock final : public UtcClock {
 public:
  DateTime UtcNow() override;
};

class SteadyMonotonicClock final : public MonotonicClock {
 public:
  TimeSpan Elapsed() override;
};

class ManualUtcClock final : public UtcClock {
 public:
  explicit ManualUtcClock(DateTime now = DateTime(2024, 1, 1)) : now_(now) {}
  DateTime UtcNow() override { return now_; }
  void Set(DateTime now) { now_ = DateTime(now.Ticks(), DateTimeKind::Utc); }
  void Advance(TimeSpan by) { now_ = now_ + by; }

 private:
  DateTime now_;
};

class ManualMonotonicClock final : public MonotonicClock {
 public:
  TimeSpan Elapsed() override { return elapsed_; }
  void Set(TimeSpan elapsed) { elapsed_ = elapsed; }
  // A negative step is ignored: the clock never goes back.
  void Advance(TimeSpan by) {
    if (by.Ticks() > 0) elapsed_ += by;
  }

 private:
  TimeSpan elapsed_;
};

// Process-wide clock access (main thread; reads are safe from any thread).
struct Clocks {
  static std::shared_ptr<UtcClock> Utc();
  static std::shared_ptr<MonotonicClock> Monotonic();
  // Install a clock; null puts the system clock back. Answers the previous one.
  static std::shared_ptr<UtcClock> SetUtc(std::shared_ptr<UtcClock> clock);
  static std::shared_ptr<MonotonicClock> SetMonotonic(std::shared_ptr<MonotonicClock> clock);

  static DateTime UtcNow() { return Utc()->UtcNow(); }
  static TimeSpan Elapsed() { return Monotonic()->Elapsed(); }
  // Local time = UTC + this offset; zero unless set.
  static TimeSpan LocalOffset();
  static void SetLocalOffset(TimeSpan offset);
  // A wall-clock reading that follows the monotonic clock: the UTC time when the current pair of
  // clocks was first read, plus the monotonic time since then (local kind).
  static DateTime UnbiasedNow();
};

// Manual clocks for the lifetime of the object; the previous clocks and local offset come back after.
class ScopedClocks {
 public:
  explicit ScopedClocks(DateTime utcNow = DateTime(2024, 1, 1));
  ~ScopedClocks();
  ScopedClocks(const ScopedClocks&) = delete;
  ScopedClocks& operator=(const ScopedClocks&) = delete;

  ManualUtcClock& utc() { return *utc_; }
  ManualMonotonicClock& monotonic() { return *monotonic_; }
  // Both clocks forward by the same step.
  void Advance(TimeSpan by) {
    utc_->Advance(by);
    monotonic_->Advance(by);
  }

 private:
  std::shared_ptr<ManualUtcClock> utc_;
  std::shared_ptr<ManualMonotonicClock> monotonic_;
  std::shared_ptr<UtcClock> prevUtc_;
  std::shared_ptr<MonotonicClock> prevMonotonic_;
  TimeSpan prevOffset_;
};

}  // namespace engine
