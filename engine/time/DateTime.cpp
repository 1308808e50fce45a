/*
 * Turns tick counts into calendar dates and back, does saturating date arithmetic, and formats and
 * parses dates by .NET-style patterns. A date is a number of 100-nanosecond ticks since 1 January
 * of year 1 plus a kind; FromTicks and DateToTicks are the two directions between ticks and
 * calendar fields. Both parsers read through a Cursor into a Fields record, which Build checks and
 * turns into a date. Standard one-letter formats are looked up in one pattern table shared by
 * writing and exact parsing. Current time and local offset come from Clocks, so results follow
 * whatever clocks are installed.
 */
#include "engine/time/DateTime.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/num/Num.h"
#include "engine/text/Text.h"
#include "engine/time/Clock.h"
#include "engine/time/PatternText.h"

namespace engine {
namespace {

// Days before each month, with the year's total as a 13th entry, so that table[month] -
// table[month - 1] is the month's length even for December.
constexpr int kDaysToMonth365[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr std::array<std::string_view, 12> kMonthNames = {"January", "February", "March",     "April",
                                                          "May",     "June",     "July",      "August",
                                                          "September", "October", "November", "December"};
// Sunday comes first because the index is the numeric DayOfWeek value.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

int64_t DaysBeforeYear(int year) {
  int64_t y = year - 1;
  // Counts the leap days of the finished years: for 1970, 1969 * 365 + 492 - 19 + 4 = 719162 days.
  return y * 365 + y / 4 - y / 100 + y / 400;
}

int64_t DateToTicks(int year, int month, int day) {
  // The month indexes the table unchecked, so callers must pass a valid date.
  const int* table = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return (DaysBeforeYear(year) + table[month - 1] + day - 1) * TimeSpan::TicksPerDay;
}

struct Civil {
  int year, month, day, dayOfYear;
};

Civil FromTicks(int64_t ticks) {
  int64_t n = ticks / TimeSpan::TicksPerDay;
  // Peels off whole 400-, 100-, 4- and 1-year blocks; each remainder feeds the next step, so the
  // order matters.
  int64_t y400 = n / 146097;
  n -= y400 * 146097;
  // The last day of a 400-year block would count as a fifth century. For 31 December 2000, n is
  // 146096 and 146096 / 36524 = 4, so the limit of 3 keeps the day in the year 2000.
  int64_t y100 = std::min<int64_t>(n / 36524, 3);
  n -= y100 * 36524;
  int64_t y4 = n / 1461;
  n -= y4 * 1461;
  // The same limit for the last day of a leap year: 1460 / 365 = 4 would spill into the next year.
  int64_t y1 = std::min<int64_t>(n / 365, 3);
  n -= y1 * 365;
  Civil c{};
  c.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  c.dayOfYear = static_cast<int>(n) + 1;
  const int* table = DateTime::IsLeapYear(c.year) ? kDaysToMonth366 : kDaysToMonth365;
  // n is now the zero-based day of the year. In a leap year n = 59 passes January (31) but not
  // February (60), so m is 2 and the day is 59 - 31 + 1 = 29.
  int m = 1;
  while (n >= table[m]) ++m;
  c.month = m;
  c.day = static_cast<int>(n - table[m - 1]) + 1;
  return c;
}

// Takes the wide type so that callers can add first and clamp afterwards without overflowing
// int64.
int64_t ClampTicks(num::Int128 t) {
  return t < 0 ? 0 : t > DateTime::MaxTicks ? DateTime::MaxTicks : static_cast<int64_t>(t);
}

DateTime AddUnits(DateTime d, double value, int64_t ticksPerUnit) {
  // NaN leaves the date as it is.
  if (std::isnan(value)) return d;
  double whole = std::trunc(value);
  // Anything beyond the calendar's span only needs to saturate.
  double limit = static_cast<double>(DateTime::MaxTicks / ticksPerUnit) + 1.0;
  // This must come before the cast below, because converting a double outside the int64 range is
  // undefined. Infinities end here too, at the end of the calendar their sign points to.
  if (std::fabs(whole) > limit) return DateTime(value > 0 ? DateTime::MaxTicks : 0, d.Kind());
  // The whole units are multiplied as integers and only the fraction as a double, which keeps
  // large steps exact. 1.5 days is one day of ticks plus 0.5 * 864000000000.
  auto ticks = static_cast<num::Int128>(static_cast<int64_t>(whole)) * ticksPerUnit +
               static_cast<int64_t>((value - whole) * static_cast<double>(ticksPerUnit));
  return DateTime(ClampTicks(d.Ticks() + ticks), d.Kind());
}

// ---- Formatting -------------------------------------------------------------------------------

void Pad(std::string& out, int64_t v, int width) {
  std::string digits = std::to_string(v < 0 ? -v : v);
  if (v < 0) out += '-';
  // The width counts digits without the sign, so -5 at width 2 is "-05". Longer numbers are not
  // cut.
  if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
  out += digits;
}

// An unspecified date is treated as local here.
TimeSpan OffsetOf(DateTime d) { return d.Kind() == DateTimeKind::Utc ? TimeSpan() : Clocks::LocalOffset(); }

// For an offset of five and a half hours, tokenLen 1 writes "+5", 2 writes "+05" and 3 or more
// "+05:30". The sign is taken from the total minutes, so the hours and minutes are written as
// positive numbers.
void AppendOffset(std::string& out, TimeSpan offset, int tokenLen) {
  int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
  out += minutes < 0 ? '-' : '+';
  minutes = minutes < 0 ? -minutes : minutes;
  Pad(out, minutes / 60, tokenLen == 1 ? 1 : 2);
  if (tokenLen >= 3) {
    out += ':';
    Pad(out, minutes % 60, 2);
  }
}

// The custom pattern of a one-letter standard format, or empty for an unknown letter.
std::string_view StandardPattern(char c) {
  // Quoted parts are literal text: the 'Z' and 'GMT' in these patterns do not convert the time.
  // Only 'U' does that, in ToString.
  switch (c) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M': return "MMMM dd";
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'y':
    case 'Y': return "yyyy MMMM";
    default: return {};
  }
}

void FormatCustom(std::string& out, DateTime d, std::string_view f) {
  Civil c = FromTicks(d.Ticks());
  int64_t frac = d.Ticks() % TimeSpan::TicksPerSecond;
  size_t i = 0;
  while (i < f.size()) {
    // Literals are taken first, so that letters inside them are not read as fields.
    if (auto literal = pattern::ReadLiteral(f, i)) {
      out += literal->text;
      i = literal->next;
      continue;
    }
    char ch = f[i];
    // The run length chooses the form of a field (M, MM, MMM, MMMM), and the loop then steps over
    // the whole run.
    size_t n = pattern::RunLength(f, i);
    switch (ch) {
      case 'y':
        if (n <= 2) {
          // A single y drops the leading zero: 2005 gives "5" with y and "05" with yy.
          Pad(out, c.year % 100, static_cast<int>(n));
        } else {
          Pad(out, c.year, static_cast<int>(n));
        }
        break;
      case 'M':
        if (n <= 2) {
          Pad(out, c.month, static_cast<int>(n));
        } else {
          std::string_view name = kMonthNames[static_cast<size_t>(c.month - 1)];
          out += n == 3 ? name.substr(0, 3) : name;
        }
        break;
      case 'd':
        if (n <= 2) {
          Pad(out, c.day, static_cast<int>(n));
        } else {
          std::string_view name = kDayNames[static_cast<size_t>(d.DayOfWeek())];
          out += n == 3 ? name.substr(0, 3) : name;
        }
        break;
      case 'H':
        Pad(out, d.Hour(), n >= 2 ? 2 : 1);
        break;
      case 'h': {
        int h = d.Hour() % 12;
        // Midnight and noon both have remainder 0 and are written as 12.
        Pad(out, h == 0 ? 12 : h, n >= 2 ? 2 : 1);
        break;
      }
      case 'm':
        Pad(out, d.Minute(), n >= 2 ? 2 : 1);
        break;
      case 's':
        Pad(out, d.Second(), n >= 2 ? 2 : 1);
        break;
      case 'f':
      case 'F': {
        std::string digits;
        // Padding to seven digits first gives each digit its place: 1230000 ticks with fff is
        // "123", and 50000 ticks is "005". Digits beyond the run are cut, not rounded.
        Pad(digits, frac, 7);
        digits.resize(std::min<size_t>(n, 7));
        if (ch == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          // An empty fraction takes its decimal point with it.
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        break;
      }
      case 't': {
        std::string_view ampm = d.Hour() < 12 ? "AM" : "PM";
        out += n == 1 ? ampm.substr(0, 1) : ampm;
        break;
      }
      case 'g':
        out += "A.D.";
        break;
      case 'K':
        if (d.Kind() == DateTimeKind::Utc) {
          out += 'Z';
        } else if (d.Kind() == DateTimeKind::Local) {
          AppendOffset(out, Clocks::LocalOffset(), 3);
        }
        // K is a field of one letter, so a second K is handled as another field.
        n = 1;
        break;
      case 'z':
        AppendOffset(out, OffsetOf(d), static_cast<int>(std::min<size_t>(n, 3)));
        break;
      default:
        out.append(n, ch);
        break;
    }
    i += n;
  }
}

// ---- Parsing ----------------------------------------------------------------------------------

struct Fields {
  // -1 marks a date field that was not read; TryCreate refuses it if it is still there.
  int year = -1, month = -1, day = -1;
  int hour = 0, minute = 0, second = 0;
  int64_t fraction = 0;  // ticks
  int ampm = -1;         // 0 AM, 1 PM
  bool hasZone = false;
  // Minutes ahead of UTC, which Build subtracts to reach UTC.
  int64_t zoneMinutes = 0;
  // Used only to check the finished date, not to find one.
  int dayOfWeek = -1;
};

// 49 becomes 2049 and 50 becomes 1950.
int TwoDigitYear(int y) { return y <= 49 ? 2000 + y : 1900 + y; }

std::optional<DateTime> Build(Fields f, bool dateSeen) {
  // A time alone falls on today's local date. All three fields are overwritten, including any that
  // a failed ParseDate had already set.
  if (!dateSeen) {
    DateTime today = DateTime::Today();
    f.year = today.Year();
    f.month = today.Month();
    f.day = today.Day();
  }
  if (f.ampm >= 0) {
    if (f.hour < 0 || f.hour > 12) return std::nullopt;
    // The remainder makes 12 AM hour 0 and 12 PM hour 12.
    f.hour = f.hour % 12 + (f.ampm == 1 ? 12 : 0);
  }
  auto d = DateTime::TryCreate(f.year, f.month, f.day, f.hour, f.minute, f.second, 0, DateTimeKind::Unspecified);
  if (!d) return std::nullopt;
  // A day name that contradicts the date makes the whole text invalid.
  if (f.dayOfWeek >= 0 && static_cast<int>(d->DayOfWeek()) != f.dayOfWeek) return std::nullopt;
  // The fraction is less than a second, so adding it cannot carry into another field.
  int64_t ticks = d->Ticks() + f.fraction;
  if (!f.hasZone) return DateTime(ticks, DateTimeKind::Unspecified);
  // A time of 05:30 with zone +05:30 loses 330 minutes and becomes 00:00 UTC.
  num::Int128 utc = static_cast<num::Int128>(ticks) - static_cast<num::Int128>(f.zoneMinutes) * TimeSpan::TicksPerMinute;
  if (utc < 0 || utc > DateTime::MaxTicks) return std::nullopt;
  return DateTime(static_cast<int64_t>(utc), DateTimeKind::Utc);
}

class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) {}
  bool End() const { return i_ >= s_.size(); }
  // Past the end this gives a zero character, which is neither digit, letter nor space, so the
  // scanning loops stop without a bounds check of their own.
  char Peek(size_t ahead = 0) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : '\0'; }
  void Skip(size_t n = 1) { i_ += n; }
  bool Eat(char c) {
    if (Peek() != c) return false;
    ++i_;
    return true;
  }
  bool SkipSpaces() {
    size_t start = i_;
    while (Peek() == ' ' || Peek() == '\t') ++i_;
    return i_ > start;
  }
  // Up to `maxDigits` digits (at least `minDigits`); false leaves the cursor unmoved.
  bool Number(int& value, int& count, int minDigits = 1, int maxDigits = 9) {
    size_t start = i_;
    int64_t v = 0;
    while (i_ - start < static_cast<size_t>(maxDigits) && Peek() >= '0' && Peek() <= '9') v = v * 10 + (s_[i_++] - '0');
    // The count is set even on failure, whereas `value` is left untouched. Callers use the count
    // to tell "24" from "0024".
    count = static_cast<int>(i_ - start);
    if (count < minDigits) {
      i_ = start;
      return false;
    }
    value = static_cast<int>(v);
    return true;
  }
  // Reads ASCII letters only and may return an empty view, which the name lookups treat as no
  // match.
  std::string_view Word() {
    size_t start = i_;
    while ((Peek() >= 'a' && Peek() <= 'z') || (Peek() >= 'A' && Peek() <= 'Z')) ++i_;
    return s_.substr(start, i_ - start);
  }
  size_t pos() const { return i_; }
  // Goes back to a place saved with pos(), so that a caller can try another reading of the same
  // text.
  void Reset(size_t pos) { i_ = pos; }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

// 1..12 for a month name or its three-letter form, else 0.
int MonthFromName(std::string_view w) {
  for (size_t m = 0; m < kMonthNames.size(); ++m) {
    if (text::EqualsOrdinalIgnoreCase(w, kMonthNames[m]) || text::EqualsOrdinalIgnoreCase(w, kMonthNames[m].substr(0, 3)))
      return static_cast<int>(m) + 1;
  }
  return 0;
}

int DayFromName(std::string_view w) {
  for (size_t d = 0; d < kDayNames.size(); ++d) {
    if (text::EqualsOrdinalIgnoreCase(w, kDayNames[d]) || text::EqualsOrdinalIgnoreCase(w, kDayNames[d].substr(0, 3)))
      return static_cast<int>(d);
  }
  // Zero is Sunday, so "no match" needs a negative value.
  return -1;
}

// "±hh", "±hhmm", "±hh:mm" after the sign.
bool ParseOffsetDigits(Cursor& c, int64_t& minutes, bool negative) {
  int h, n, m = 0;
  if (!c.Number(h, n, 1, 2)) return false;
  if (c.Eat(':')) {
    // After a colon the minutes are required and must have two digits.
    if (!c.Number(m, n, 2, 2)) return false;
  } else if (n == 2) {
    int mm, k;
    if (c.Number(mm, k, 2, 2)) m = mm;
  }
  if (h > 14 || m > 59) return false;
  minutes = (h * 60 + m) * (negative ? -1 : 1);
  return true;
}

bool ParseZone(Cursor& c, Fields& f) {
  // Taken before the spaces, so that a failed attempt gives them back as well.
  size_t start = c.pos();
  c.SkipSpaces();
  if (c.Peek() == '+' || c.Peek() == '-') {
    bool negative = c.Peek() == '-';
    c.Skip();
    f.hasZone = ParseOffsetDigits(c, f.zoneMinutes, negative);
    if (!f.hasZone) c.Reset(start);
    return f.hasZone;
  }
  std::string_view w = c.Word();
  if (w == "Z" || w == "z" || text::EqualsOrdinalIgnoreCase(w, "GMT") || text::EqualsOrdinalIgnoreCase(w, "UTC")) {
    f.hasZone = true;
    f.zoneMinutes = 0;
    // Three letters means GMT or UTC, which may carry an offset as in "UTC+2"; a plain Z may not.
    if (w.size() == 3 && (c.Peek() == '+' || c.Peek() == '-')) {
      bool negative = c.Peek() == '-';
      c.Skip();
      if (!ParseOffsetDigits(c, f.zoneMinutes, negative)) return false;
    }
    return true;
  }
  c.Reset(start);
  return false;
}

// H:mm[:ss[.f...]] [AM|PM]
bool ParseTime(Cursor& c, Fields& f) {
  int n;
  if (!c.Number(f.hour, n, 1, 2) || !c.Eat(':') || !c.Number(f.minute, n, 1, 2)) return false;
  if (c.Eat(':')) {
    if (!c.Number(f.second, n, 1, 2)) return false;
    if (c.Peek() == '.' || c.Peek() == ',') {
      c.Skip();
      int64_t frac = 0;
      int digits = 0;
      while (c.Peek() >= '0' && c.Peek() <= '9') {
        // Seven digits make ticks; further digits are read so that the cursor passes them, but
        // they do not count.
        if (digits < 7) frac = frac * 10 + (c.Peek() - '0');
        ++digits;
        c.Skip();
      }
      if (digits == 0) return false;
      // Scales short fractions up: ".5" is 5 and becomes 5000000 ticks, half a second.
      for (int k = digits; k < 7; ++k) frac *= 10;
      f.fraction = frac;
    }
  }
  size_t before = c.pos();
  c.SkipSpaces();
  std::string_view w = c.Word();
  if (text::EqualsOrdinalIgnoreCase(w, "AM") || text::EqualsOrdinalIgnoreCase(w, "A")) {
    f.ampm = 0;
  } else if (text::EqualsOrdinalIgnoreCase(w, "PM") || text::EqualsOrdinalIgnoreCase(w, "P")) {
    f.ampm = 1;
  } else {
    // The word may be a zone such as Z or GMT, so it is given back for ParseZone.
    c.Reset(before);
  }
  // The minimum needs no test because Number reads no sign.
  return f.hour <= 23 && f.minute <= 59 && f.second <= 59;
}

// Decides by the digits written, not by the value: "24" is 2024, but "0024" stays year 24.
int YearOf(int value, int digits) { return digits <= 2 ? TwoDigitYear(value) : value; }

// The date part; false when the text does not start with a date.
bool ParseDate(Cursor& c, Fields& f) {
  int a, na;
  size_t start = c.pos();
  // The length of the first number and the character after it decide the layout. Three or more
  // digits mean a year; otherwise it is a month or a day.
  if (c.Number(a, na, 1, 9)) {
    char sep = c.Peek();
    if (sep == ':') {  // a time alone
      c.Reset(start);
      return false;
    }
    if (na >= 3) {  // year first: yyyy-MM-dd, yyyy/MM/dd, yyyy.MM.dd
      if (sep != '-' && sep != '/' && sep != '.') return false;
      c.Skip();
      int m, nm, d, nd;
      if (!c.Number(m, nm, 1, 2)) {
        m = MonthFromName(c.Word());
        if (m == 0) return false;
      }
      // The second separator must equal the first, so "2024-01/02" is refused.
      if (!c.Eat(sep) || !c.Number(d, nd, 1, 2)) return false;
      f.year = a;
      f.month = m;
      f.day = d;
      return true;
    }
    if (sep == '/' || sep == '-' || sep == '.') {
      c.Skip();
      int b, nb;
      // Two leading numbers are read month first: "03/04/24" is 4 March 2024. Without a second
      // separator the current local year is used.
      if (c.Number(b, nb, 1, 2)) {  // month/day[/year]
        f.month = a;
        f.day = b;
        int y, ny;
        if (c.Eat(sep)) {
          if (!c.Number(y, ny, 1, 4)) return false;
          f.year = YearOf(y, ny);
        } else {
          f.year = DateTime::Today().Year();
        }
        return true;
      }
      // A name in second place makes the first number the day, as in "5-Mar-24".
      int m = MonthFromName(c.Word());  // day-Mon-year
      if (m == 0 || !c.Eat(sep)) return false;
      int y, ny;
      if (!c.Number(y, ny, 1, 4)) return false;
      f.day = a;
      f.month = m;
      f.year = YearOf(y, ny);
      return true;
    }
    // day Month year
    c.SkipSpaces();
    int m = MonthFromName(c.Word());
    if (m == 0) return false;
    c.SkipSpaces();
    int y, ny;
    if (!c.Number(y, ny, 1, 4)) return false;
    f.day = a;
    f.month = m;
    f.year = YearOf(y, ny);
    return true;
  }
  // Month day[,] year
  int m = MonthFromName(c.Word());
  if (m == 0) {
    c.Reset(start);
    return false;
  }
  c.SkipSpaces();
  int d, nd, y, ny;
  if (!c.Number(d, nd, 1, 2)) return false;
  // The comma is optional, so "March 5, 2024" and "March 5 2024" both pass.
  c.Eat(',');
  c.SkipSpaces();
  if (!c.Number(y, ny, 1, 4)) return false;
  f.month = m;
  f.day = d;
  f.year = YearOf(y, ny);
  return true;
}

// ParseExact: walks the pattern, each field with its exact width.
std::optional<DateTime> ParseExactPattern(std::string_view s, std::string_view p) {
  Cursor c(s);
  Fields f;
  // Date parts the pattern lacks default to 1, so "yyyy" alone gives 1 January. If no date part is
  // read at all, Build uses today's date instead.
  f.year = 1;
  f.month = 1;
  f.day = 1;
  bool dateSeen = false;
  bool hour12 = false;
  auto num = [&](int& out, size_t run, int fixedWidth) {
    int n;
    // A doubled letter takes exactly two digits, a single one takes one or two: "MM" refuses "3"
    // but "M" accepts it.
    if (run >= 2 || fixedWidth > 0) return c.Number(out, n, fixedWidth, fixedWidth);
    return c.Number(out, n, 1, 2);
  };
  size_t i = 0;
  while (i < p.size()) {
    if (auto literal = pattern::ReadLiteral(p, i)) {
      for (char lc : literal->text) {
        if (!c.Eat(lc)) return std::nullopt;
      }
      i = literal->next;
      continue;
    }
    char ch = p[i];
    size_t n = pattern::RunLength(p, i);
    bool ok = true;
    switch (ch) {
      case 'y': {
        int y, digits;
        if (n <= 2) {
          ok = c.Number(y, digits, n == 1 ? 1 : 2, 2);
          if (ok) f.year = TwoDigitYear(y);
        } else {
          ok = c.Number(y, digits, static_cast<int>(n), static_cast<int>(n));
          if (ok) f.year = y;
        }
        dateSeen = true;
        break;
      }
      case 'M':
        if (n <= 2) {
          ok = num(f.month, n, n == 2 ? 2 : 0);
        } else {
          std::string_view w = c.Word();
          f.month = MonthFromName(w);
          // MMM wants the three-letter form and MMMM the full name. May is both, so month 5 passes
          // MMMM with three letters.
          ok = f.month != 0 && (n == 3 ? w.size() == 3 : w.size() > 3 || f.month == 5);
        }
        dateSeen = true;
        break;
      case 'd':
        if (n <= 2) {
          ok = num(f.day, n, n == 2 ? 2 : 0);
          dateSeen = true;
        } else {
          // dateSeen is not set here: a day name alone supplies no date and is checked against
          // today's.
          f.dayOfWeek = DayFromName(c.Word());
          ok = f.dayOfWeek >= 0;
        }
        break;
      case 'H':
      case 'h':
        ok = num(f.hour, n, n >= 2 ? 2 : 0);
        hour12 = hour12 || ch == 'h';
        break;
      case 'm':
        ok = num(f.minute, n, n >= 2 ? 2 : 0);
        break;
      case 's':
        ok = num(f.second, n, n >= 2 ? 2 : 0);
        break;
      case 'f':
      case 'F': {
        int64_t frac = 0;
        size_t digits = 0;
        while (digits < n && c.Peek() >= '0' && c.Peek() <= '9') {
          frac = frac * 10 + (c.Peek() - '0');
          c.Skip();
          ++digits;
        }
        // f needs all its digits, while F accepts fewer or none.
        ok = ch == 'F' || digits == n;
        // Scales to ticks as in ParseTime: "123" becomes 1230000. Digits beyond the seventh are
        // divided away again.
        for (size_t k = digits; k < 7; ++k) frac *= 10;
        while (digits > 7) {
          frac /= 10;
          --digits;
        }
        f.fraction = frac;
        break;
      }
      case 't': {
        std::string_view w = c.Word();
        if (n == 1 ? text::EqualsOrdinalIgnoreCase(w, "A") : text::EqualsOrdinalIgnoreCase(w, "AM")) {
          f.ampm = 0;
        } else if (n == 1 ? text::EqualsOrdinalIgnoreCase(w, "P") : text::EqualsOrdinalIgnoreCase(w, "PM")) {
          f.ampm = 1;
        } else {
          ok = false;
        }
        break;
      }
      case 'K':
      case 'z':
        if (ch == 'K' && c.End()) break;  // K also reads an unspecified (empty) zone
        if (c.Peek() == 'Z') {
          c.Skip();
          f.hasZone = true;
        } else if (c.Peek() == '+' || c.Peek() == '-') {
          bool negative = c.Peek() == '-';
          c.Skip();
          ok = ParseOffsetDigits(c, f.zoneMinutes, negative);
          f.hasZone = ok;
        } else {
          ok = false;
        }
        // As in FormatCustom, K is one letter long, whatever follows it.
        if (ch == 'K') n = 1;
        break;
      default:
        if (ch == '.' && n == 1 && c.Peek() != '.' && i + 2 < p.size() && p[i + 1] == 'F' && p[i + 2] == 'F') {
          // An absent point drops the optional fraction after it; as in .NET, a lone "F" does not
          // make the point optional.
          n += pattern::RunLength(p, i + 1);
          break;
        }
        // Any other pattern character must appear in the text as often as in the pattern.
        for (size_t k = 0; k < n && ok; ++k) ok = c.Eat(ch);
        break;
    }
    if (!ok) return std::nullopt;
    i += n;
  }
  // The whole text must be used up; trailing characters, even spaces, make it fail.
  if (!c.End()) return std::nullopt;
  // A 12-hour field reads as AM without a designator; a 24-hour field must agree with the one given
  // ("20 PM" is 20:00, "03 PM" is refused).
  if (hour12) {
    if (f.hour > 12) return std::nullopt;
    f.hour = f.hour % 12 + (f.ampm == 1 ? 12 : 0);
  } else if ((f.ampm == 0 && f.hour >= 12) || (f.ampm == 1 && f.hour < 12)) {
    return std::nullopt;
  }
  // The hour is already on the 24-hour scale. If the designator stayed, Build would convert again
  // and refuse "20 PM" because 20 is over 12.
  f.ampm = -1;
  return Build(f, dateSeen);
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  // Clamped last because the limit depends on the year and month: 31 February 2023 becomes the
  // 28th.
  day = std::clamp(day, 1, DaysInMonth(year, month));
  int64_t t = DateToTicks(year, month, day) + std::clamp(hour, 0, 23) * TimeSpan::TicksPerHour +
              std::clamp(minute, 0, 59) * TimeSpan::TicksPerMinute + std::clamp(second, 0, 59) * TimeSpan::TicksPerSecond +
              std::clamp(millisecond, 0, 999) * TimeSpan::TicksPerMillisecond;
  ticks_ = t;
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
  // The year and month are tested before DaysInMonth is asked, and the first failure ends the
  // test. Passing values go through the clamping constructor unchanged.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    return std::nullopt;
  }
  return DateTime(year, month, day, hour, minute, second, millisecond, kind);
}

// The kind is set again because an installed clock may return a date of another kind, and
// ToLocalTime would leave one marked local unconverted.
DateTime DateTime::UtcNow() { return DateTime(Clocks::UtcNow().Ticks(), DateTimeKind::Utc); }
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  // Zero days for an invalid month means that no day number can be valid in it.
  if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
  const int* table = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return table[month] - table[month - 1];
}

int DateTime::Year() const { return FromTicks(ticks_).year; }
int DateTime::Month() const { return FromTicks(ticks_).month; }
int DateTime::Day() const { return FromTicks(ticks_).day; }
int DateTime::DayOfYear() const { return FromTicks(ticks_).dayOfYear; }
engine::DayOfWeek DateTime::DayOfWeek() const {
  // Day 0, 1 January of year 1, is a Monday, hence the 1.
  return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  return DateTime(ClampTicks(static_cast<num::Int128>(ticks_) + ticks), kind_);
}
DateTime DateTime::AddDays(double value) const { return AddUnits(*this, value, TimeSpan::TicksPerDay); }
DateTime DateTime::AddHours(double value) const { return AddUnits(*this, value, TimeSpan::TicksPerHour); }
DateTime DateTime::AddMinutes(double value) const { return AddUnits(*this, value, TimeSpan::TicksPerMinute); }
DateTime DateTime::AddSeconds(double value) const { return AddUnits(*this, value, TimeSpan::TicksPerSecond); }
DateTime DateTime::AddMilliseconds(double value) const {
  return AddUnits(*this, value, TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
  Civil c = FromTicks(ticks_);
  // Counts months from year 0, so January of year 1 is 12. For 31 January 2024 plus one month the
  // index is 24289, which gives year 2024, month 2, and the day is cut to 29.
  int64_t index = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
  // Results outside years 1 to 9999 stop at the end of the calendar, dropping the time of day.
  if (index < 12) return DateTime(0, kind_);
  if (index >= 10000 * 12) return DateTime(MaxTicks, kind_);
  int year = static_cast<int>(index / 12);
  int month = static_cast<int>(index % 12) + 1;
  int day = std::min(c.day, DaysInMonth(year, month));
  // The remainder of a day carries the time over unchanged.
  return DateTime(DateToTicks(year, month, day) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
  // The whole calendar has fewer than 120000 months, so the clamp still saturates in AddMonths
  // while the product is kept within int.
  return AddMonths(static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(years) * 12, -200000, 200000)));
}

DateTime DateTime::ToUniversalTime() const {
  // An unspecified date counts as local here but as UTC in ToLocalTime, so the kind must be right
  // before converting.
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(ClampTicks(static_cast<num::Int128>(ticks_) - Clocks::LocalOffset().Ticks()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ClampTicks(static_cast<num::Int128>(ticks_) + Clocks::LocalOffset().Ticks()),
                  DateTimeKind::Local);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  return DateTime(ClampTicks(UnixEpochTicks + static_cast<num::Int128>(seconds) * TimeSpan::TicksPerSecond),
                  DateTimeKind::Utc);
}

int64_t DateTime::ToUnixSeconds() const {
  // Both counts are divided before subtracting, so times before 1970 round down: half a second
  // before the epoch gives -1, not 0.
  return ToUniversalTime().Ticks() / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

std::string DateTime::ToString() const { return ToString("G"); }

std::string DateTime::ToString(std::string_view format) const {
  if (format.empty()) format = "G";
  std::string out;
  if (format.size() == 1) {
    std::string_view pattern = StandardPattern(format[0]);
    if (pattern.empty()) {
      // An unknown letter is reported and then written as "G", so the caller still gets a readable
      // date.
      Debug::LogWarning("DateTime format \"" + std::string(format) + "\" is not a standard format; written as \"G\"");
      pattern = StandardPattern('G');
    }
    DateTime value = format[0] == 'U' ? ToUniversalTime() : *this;
    FormatCustom(out, value, pattern);
    return out;
  }
  FormatCustom(out, *this, format);
  return out;
}

std::optional<DateTime> DateTime::TryParse(std::string_view s) {
  // Reads in a fixed order: day name, date, time, zone. Each part may be absent, but a date or a
  // time must be found.
  s = text::Trim(s);
  if (s.empty()) return std::nullopt;
  Cursor c(s);
  Fields f;
  // An optional leading day name ("Tue, ...").
  size_t start = c.pos();
  int dow = DayFromName(c.Word());
  if (dow >= 0) {
    f.dayOfWeek = dow;
    c.Eat(',');
    c.SkipSpaces();
  } else {
    // The word may be a month name, so it is given back for ParseDate.
    c.Reset(start);
  }
  size_t dateStart = c.pos();
  bool dateSeen = ParseDate(c, f);
  if (!dateSeen) c.Reset(dateStart);
  if (dateSeen) {
    // A T or spaces may stand between date and time.
    if (!c.Eat('T')) c.SkipSpaces();
  }
  bool timeSeen = false;
  if (!c.End()) {
    size_t before = c.pos();
    timeSeen = ParseTime(c, f);
    if (!timeSeen) c.Reset(before);
  }
  if (!dateSeen && !timeSeen) return std::nullopt;
  // The result is not needed: if no zone was read, the text left over fails the end test below.
  if (!c.End()) ParseZone(c, f);
  c.SkipSpaces();
  if (!c.End()) return std::nullopt;
  return Build(f, dateSeen);
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format) {
  // A single letter is a standard format here too, so "d" means MM/dd/yyyy and not a day number.
  // Unlike ToString, an unknown letter fails instead of falling back to "G".
  if (format.size() == 1) {
    std::string_view pattern = StandardPattern(format[0]);
    if (pattern.empty()) return std::nullopt;
    return ParseExactPattern(text, pattern);
  }
  if (format.empty()) return std::nullopt;
  return ParseExactPattern(text, format);
}

}  // namespace engine
