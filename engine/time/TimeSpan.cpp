/*
 * Builds durations from parts or fractional units and writes them as text. Inputs that could leave
 * the 64-bit tick range are brought to ticks in a wider type first, 128-bit for integer parts and
 * double for fractional units, and only then clamped. Text output splits the magnitude of the
 * ticks into parts once, then feeds them to a standard layout or to a left-to-right walk over a
 * custom pattern.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>

#include "engine/num/Num.h"
#include "engine/time/PatternText.h"

namespace engine {
namespace {

// The sum must arrive here unclamped: 10,675,200 days already exceed int64 ticks and become
// MaxValue.
TimeSpan FromWide(num::Int128 ticks) {
  if (ticks > INT64_MAX) return TimeSpan::MaxValue();
  if (ticks < INT64_MIN) return TimeSpan::MinValue();
  return TimeSpan(static_cast<int64_t>(ticks));
}

// Casting NaN or an out-of-range double to int64 is undefined, so these cases leave first. The
// upper bound literal rounds to 2^63 as a double, hence >= and not >.
TimeSpan FromDoubleTicks(double ticks) {
  if (std::isnan(ticks)) return TimeSpan::Zero();
  if (ticks >= 9223372036854775807.0) return TimeSpan::MaxValue();
  if (ticks <= -9223372036854775808.0) return TimeSpan::MinValue();
  return TimeSpan(static_cast<int64_t>(ticks));
}

// Width is a minimum: 5 at width 2 gives "05", while 123 stays "123".
void AppendPadded(std::string& out, int64_t v, int width) {
  std::string digits = std::to_string(v);
  if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
  out += digits;
}

// Fraction of a second as `width` digits (truncated); trimmed of trailing zeros when `trim`.
void AppendFraction(std::string& out, int64_t fracTicks, int width, bool trim) {
  // Leading zeros must be in place before the cut: 50,000 ticks (5 ms) become "0050000", and width
  // 3 keeps "005".
  std::string seven;
  AppendPadded(seven, fracTicks, 7);
  std::string part = seven.substr(0, static_cast<size_t>(width));
  if (trim) {
    while (!part.empty() && part.back() == '0') part.pop_back();
  }
  out += part;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : TimeSpan(FromWide(static_cast<num::Int128>(hours) * TicksPerHour +
                        static_cast<num::Int128>(minutes) * TicksPerMinute +
                        static_cast<num::Int128>(seconds) * TicksPerSecond)) {}

// Parts may have mixed signs, since only the total is clamped: 1 day and -1 hours give 23 hours.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : TimeSpan(FromWide(static_cast<num::Int128>(days) * TicksPerDay +
                        static_cast<num::Int128>(hours) * TicksPerHour +
                        static_cast<num::Int128>(minutes) * TicksPerMinute +
                        static_cast<num::Int128>(seconds) * TicksPerSecond +
                        static_cast<num::Int128>(milliseconds) * TicksPerMillisecond)) {}

// Doubles hold whole ticks exactly only up to 2^53, about 10,425 days; larger products may be
// rounded before truncation.
TimeSpan TimeSpan::FromDays(double value) { return FromDoubleTicks(value * static_cast<double>(TicksPerDay)); }
TimeSpan TimeSpan::FromHours(double value) { return FromDoubleTicks(value * static_cast<double>(TicksPerHour)); }
TimeSpan TimeSpan::FromMinutes(double value) {
  return FromDoubleTicks(value * static_cast<double>(TicksPerMinute));
}
TimeSpan TimeSpan::FromSeconds(double value) {
  return FromDoubleTicks(value * static_cast<double>(TicksPerSecond));
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
  return FromDoubleTicks(value * static_cast<double>(TicksPerMillisecond));
}

TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? Negate() : *this; }
// INT64_MIN has no positive counterpart, so its negation is one tick short of the true magnitude.
TimeSpan TimeSpan::Negate() const { return ticks_ == INT64_MIN ? MaxValue() : TimeSpan(-ticks_); }
TimeSpan TimeSpan::operator+(TimeSpan o) const { return TimeSpan(num::SaturatingAdd(ticks_, o.ticks_)); }
TimeSpan TimeSpan::operator-(TimeSpan o) const { return TimeSpan(num::SaturatingSub(ticks_, o.ticks_)); }

std::string TimeSpan::ToString(std::string_view format) const {
  // Magnitude parts; MinValue's magnitude does not fit int64, so work in unsigned.
  uint64_t mag = ticks_ < 0 ? 0ull - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
  int64_t days = static_cast<int64_t>(mag / TicksPerDay);
  int64_t rest = static_cast<int64_t>(mag % TicksPerDay);
  // The rest is below one day, so hours need no % 24.
  int64_t hours = rest / TicksPerHour;
  int64_t minutes = rest / TicksPerMinute % 60;
  int64_t seconds = rest / TicksPerSecond % 60;
  int64_t frac = rest % TicksPerSecond;
  std::string out;
  // Standard letters are matched against the whole format, so "t" alone never reaches the pattern
  // loop.
  if (format.empty() || format == "c" || format == "t" || format == "T") {
    if (ticks_ < 0) out += '-';
    if (days != 0) {
      out += std::to_string(days);
      out += '.';
    }
    AppendPadded(out, hours, 2);
    out += ':';
    AppendPadded(out, minutes, 2);
    out += ':';
    AppendPadded(out, seconds, 2);
    if (frac != 0) {
      out += '.';
      AppendPadded(out, frac, 7);
    }
    return out;
  }
  if (format == "g" || format == "G") {
    bool full = format == "G";
    if (ticks_ < 0) out += '-';
    if (days != 0 || full) {
      out += std::to_string(days);
      out += ':';
    }
    AppendPadded(out, hours, full ? 2 : 1);
    out += ':';
    AppendPadded(out, minutes, 2);
    out += ':';
    AppendPadded(out, seconds, 2);
    // In "g" a nonzero fraction guarantees that trimming leaves a digit after the point.
    if (full || frac != 0) {
      out += '.';
      AppendFraction(out, frac, 7, !full);
    }
    return out;
  }
  // Custom pattern.
  size_t i = 0;
  // No sign is written for custom patterns: -90 minutes with "hh:mm" gives "01:30".
  while (i < format.size()) {
    // Literals go first so that letters inside quotes are not taken as parts.
    if (auto literal = pattern::ReadLiteral(format, i)) {
      out += literal->text;
      i = literal->next;
      continue;
    }
    char c = format[i];
    size_t run = pattern::RunLength(format, i);
    switch (c) {
      case 'd':
        AppendPadded(out, days, static_cast<int>(run));
        break;
      case 'h':
        AppendPadded(out, hours, run >= 2 ? 2 : 1);
        break;
      case 'm':
        AppendPadded(out, minutes, run >= 2 ? 2 : 1);
        break;
      case 's':
        AppendPadded(out, seconds, run >= 2 ? 2 : 1);
        break;
      case 'f':
      case 'F':
        // Ticks carry seven fraction digits, so longer runs are cut to 7. For 1,200,000 ticks
        // "fff" gives "120" and "FFF" gives "12".
        AppendFraction(out, frac, static_cast<int>(run > 7 ? 7 : run), c == 'F');
        break;
      default:
        // Other characters, such as ':' and '.', are copied as they stand, the whole run at once.
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace engine
