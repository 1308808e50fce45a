/*
 * Holds the process-wide clocks and local offset behind one mutex and hands them out as shared
 * pointers, so a clock in use stays alive while another is installed. UnbiasedNow ties the two
 * clocks together through a stored base, which installing either clock discards. ScopedClocks
 * swaps in manual clocks and puts the earlier state back when it is destroyed.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <mutex>
#include <optional>

namespace engine {
namespace {

struct ClockState {
  std::mutex mutex;
  std::shared_ptr<UtcClock> utc = std::make_shared<SystemUtcClock>();
  std::shared_ptr<MonotonicClock> monotonic = std::make_shared<SteadyMonotonicClock>();
  TimeSpan localOffset;
  // UTC minus monotonic at the first unbiased reading of the current pair.
  std::optional<int64_t> unbiasedBase;
};

ClockState& State() {
  // Built on the first call, so code that runs during static initialisation can already use the
  // clocks.
  static ClockState state;
  return state;
}

}  // namespace

DateTime SystemUtcClock::UtcNow() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  // A tick is 100 nanoseconds.
  int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

TimeSpan SteadyMonotonicClock::Elapsed() {
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  return TimeSpan(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100);
}

std::shared_ptr<UtcClock> Clocks::Utc() {
  auto& st = State();
  std::lock_guard lock(st.mutex);
  return st.utc;
}

std::shared_ptr<MonotonicClock> Clocks::Monotonic() {
  auto& st = State();
  std::lock_guard lock(st.mutex);
  return st.monotonic;
}

std::shared_ptr<UtcClock> Clocks::SetUtc(std::shared_ptr<UtcClock> clock) {
  auto& st = State();
  std::lock_guard lock(st.mutex);
  auto prev = st.utc;
  st.utc = clock ? std::move(clock) : std::make_shared<SystemUtcClock>();
  // The base belongs to one pair of clocks; kept for a new pair, it would mix unrelated readings.
  st.unbiasedBase.reset();
  return prev;
}

std::shared_ptr<MonotonicClock> Clocks::SetMonotonic(std::shared_ptr<MonotonicClock> clock) {
  auto& st = State();
  std::lock_guard lock(st.mutex);
  auto prev = st.monotonic;
  st.monotonic = clock ? std::move(clock) : std::make_shared<SteadyMonotonicClock>();
  st.unbiasedBase.reset();
  return prev;
}

TimeSpan Clocks::LocalOffset() {
  auto& st = State();
  std::lock_guard lock(st.mutex);
  return st.localOffset;
}

void Clocks::SetLocalOffset(TimeSpan offset) {
  auto& st = State();
  std::lock_guard lock(st.mutex);
  st.localOffset = offset;
}

DateTime Clocks::UnbiasedNow() {
  auto& st = State();
  std::shared_ptr<UtcClock> utc;
  std::shared_ptr<MonotonicClock> monotonic;
  std::optional<int64_t> base;
  TimeSpan offset;
  {
    // The state is copied and the lock released before the clocks are read, since a clock that
    // itself calls Clocks would lock the same mutex twice.
    std::lock_guard lock(st.mutex);
    utc = st.utc;
    monotonic = st.monotonic;
    base = st.unbiasedBase;
    offset = st.localOffset;
  }
  int64_t elapsed = monotonic->Elapsed().Ticks();
  if (!base) {
    // If UTC is 12:00 and the monotonic clock shows 5 minutes, the base is 11:55; at 7 minutes the
    // answer is 12:02, whatever the wall clock says by then.
    base = utc->UtcNow().Ticks() - elapsed;
    std::lock_guard lock(st.mutex);
    // The clocks may have been replaced while unlocked; a base taken from the old pair must not be
    // stored for the new one.
    if (st.utc == utc && st.monotonic == monotonic && !st.unbiasedBase) st.unbiasedBase = base;
  }
  return DateTime(*base + elapsed + offset.Ticks(), DateTimeKind::Local);
}

ScopedClocks::ScopedClocks(DateTime utcNow)
    : utc_(std::make_shared<ManualUtcClock>(utcNow)), monotonic_(std::make_shared<ManualMonotonicClock>()) {
  prevUtc_ = Clocks::SetUtc(utc_);
  prevMonotonic_ = Clocks::SetMonotonic(monotonic_);
  prevOffset_ = Clocks::LocalOffset();
}

ScopedClocks::~ScopedClocks() {
  // Nested scopes must end in reverse order, or an outer scope's clocks would be put back too
  // late.
  Clocks::SetUtc(prevUtc_);
  Clocks::SetMonotonic(prevMonotonic_);
  Clocks::SetLocalOffset(prevOffset_);
}

}  // namespace engine
