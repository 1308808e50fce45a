// kelvaris::Util: number and time texts in the invariant culture.
#include "framework/Util.h"

#include "engine/text/NumberFormat.h"
#include "framework/LanguageManager.h"

namespace kelvaris {

using engine::text::ToString;

std::string Util::GetDamageText(int64_t data) {
  if (data == 0) return "0";
  // The size as unsigned, so the smallest 64-bit value has one too.
  uint64_t size = data < 0 ? 0ull - static_cast<uint64_t>(data) : static_cast<uint64_t>(data);
  // Written by hand, right to left: every hit formats one, and the common texts fit the string's own
  // buffer, so showing a number allocates nothing.
  char buf[32];
  char* const end = buf + sizeof buf;
  char* p = end;
  if (size < 1000000) {
    // "#,###": groups of three.
    int written = 0;
    do {
      if (written > 0 && written % 3 == 0) *--p = ',';
      *--p = static_cast<char>('0' + size % 10);
      size /= 10;
      ++written;
    } while (size != 0);
  } else {
    // Whole millions, ".", the first two of the remainder's six digits (cut, not rounded), "M".
    const uint64_t firstTwo = size % 1000000 / 10000;
    *--p = 'M';
    *--p = static_cast<char>('0' + firstTwo % 10);
    *--p = static_cast<char>('0' + firstTwo / 10);
    *--p = '.';
    uint64_t millions = size / 1000000;
    do {
      *--p = static_cast<char>('0' + millions % 10);
      millions /= 10;
    } while (millions != 0);
  }
  if (data < 0) *--p = '-';
  return std::string(p, end);
}

std::string Util::GetThousandCommaText(int64_t data) { return data == 0 ? "0" : ToString(data, "#,###"); }

std::string Util::GetThousandCommaText(uint64_t data) { return data == 0 ? "0" : ToString(data, "#,###"); }

std::string Util::GetThousandCommaText(int32_t data) { return data == 0 ? "0" : ToString(data, "#,###"); }

std::string Util::GetTime(const engine::TimeSpan& timeSpan, const TextLookup& text) {
  auto word = [&text](std::string_view key) { return text ? text(key) : std::string(); };
  std::string out;
  if (timeSpan.Days() != 0) out += ToString(timeSpan.Days()) + word("local_260");
  if (timeSpan.Hours() != 0) out += " " + ToString(timeSpan.Hours()) + word("local_261");
  if (timeSpan.Minutes() != 0) out += " " + ToString(timeSpan.Minutes()) + word("local_262");
  if (timeSpan.Seconds() != 0) out += " " + ToString(timeSpan.Seconds()) + word("local_263");
  return out;
}

std::string Util::GetTime(const engine::TimeSpan& timeSpan) {
  return GetTime(timeSpan, [](std::string_view key) {
    auto manager = LanguageManager::Instance();
    return manager ? manager->GetText(key) : std::string();
  });
}

std::string Util::GetReplaceTime3(int64_t second) {
  if (second <= 0) return "00:00";
  std::string out;
  // With days the hours always show: "1:02:00" would read as one hour.
  const bool days = second >= 86400;
  if (days) out += ToString(second / 86400) + ":";
  int64_t hour = (second / 3600) % 24;
  if (days || hour != 0) out += ToString(hour, "D2") + ":";
  out += ToString((second % 3600) / 60, "D2") + ":" + ToString(second % 60, "D2");
  return out;
}

}  // namespace kelvaris
