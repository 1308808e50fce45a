#pragma once
// A date and time as 100-ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian), as the game's
// DateTime, with its arithmetic and the texts it writes and reads in the invariant culture.
//
// The kind (UTC, local, unspecified) travels with the value and decides only conversions and the
// zone suffix of texts; comparisons and differences use the ticks alone. Local time is UTC plus
// Clocks::LocalOffset() (zero unless set). Results outside 0001-01-01 .. 9999-12-31 saturate at
// MinValue / MaxValue; invalid parts and unreadable texts are failure values (TryCreate, TryParse).
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621355968000000000;

  constexpr DateTime() = default;
  // Ticks outside the range are clamped.
  constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Utc)
      : ticks_(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks), kind_(kind) {}
  // Each part is clamped into its range (month 1..12, day 1..days of the month, ...); use TryCreate
  // to refuse invalid parts instead.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Utc);
  static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int millisecond = 0,
                                           DateTimeKind kind = DateTimeKind::Utc);

  static constexpr DateTime MinValue() { return DateTime(0); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
  static constexpr DateTime UnixEpoch() { return DateTime(UnixEpochTicks); }
  // From Clocks (tests set them).
  static DateTime UtcNow();
  static DateTime Now();    // local kind
  static DateTime Today();  // local date, midnight

  static bool IsLeapYear(int year);
  // 0 for a month or year out of range.
  static int DaysInMonth(int year, int month);

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  engine::DayOfWeek DayOfWeek() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime AddTicks(int64_t ticks) const;
  // Whole units exactly, the fraction truncated to ticks.
  DateTime AddDays(double value) const;
  DateTime AddHours(double value) const;
  DateTime AddMinutes(double value) const;
  DateTime AddSeconds(double value) const;
  DateTime AddMilliseconds(double value) const;
  // Same day of the month, or the month's last day when it is shorter.
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return AddTicks(span.Ticks() == INT64_MIN ? INT64_MAX : -span.Ticks()); }
  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
  constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  constexpr auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

  // As C#: ToUniversalTime reads an unspecified value as local, ToLocalTime reads it as UTC.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

  // Whole seconds since 1970-01-01 UTC (floored), and back.
  static DateTime FromUnixSeconds(int64_t seconds);
  int64_t ToUnixSeconds() const;

  // The general text "MM/dd/yyyy HH:mm:ss" ("G").
  std::string ToString() const;
  // Standard formats d D f F g G M o O R s t T u U Y, or a custom pattern: yyyy yy MM M MMM MMMM
  // dd d ddd dddd HH H hh h mm m ss s f.. F.. tt K zzz, with '/' ':' literal and quoted text.
  std::string ToString(std::string_view format) const;
  // "o": yyyy-MM-ddTHH:mm:ss.fffffff, then "Z" for UTC or the offset for local time.
  std::string ToIso8601() const { return ToString("o"); }

  // Lenient reading, as DateTime.Parse with the invariant culture: "MM/dd/yyyy HH:mm:ss",
  // "yyyy-MM-dd[THH:mm[:ss[.f..]]][Z|±hh:mm]", "yyyy/MM/dd", month names ("Jan 2 2024",
  // "Tue, 02 Jan 2024 10:00:00 GMT"), AM/PM, a time alone (today's date). A zone suffix converts to
  // UTC (kind UTC); without one the kind is unspecified.
  static std::optional<DateTime> TryParse(std::string_view text);
  // Exactly the given pattern (custom or standard), as DateTime.ParseExact: an "h" hour without a
  // designator reads as AM, an "H" hour must agree with a designator given ("20 PM", not "03 PM"), and
  // ".FF…" may be absent, point and all.
  static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format);

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Utc;
};

}  // namespace engine
