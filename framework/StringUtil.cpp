/*
 * Turns a number of seconds into a short left-time text. The language picks a set of four
 * patterns, the time is split into days, hours, minutes and seconds, and the largest part that
 * applies picks the pattern. The overload without a language finds one and passes on to the full
 * one.
 */
#include "framework/StringUtil.h"

#include <string_view>

#include "engine/text/Format.h"
#include "engine/time/TimeSpan.h"
#include "framework/LanguageManager.h"

namespace {

struct LeftTimePatterns {
  std::string_view days, hours, minutes, seconds;
};

// Null for a language without a case, which the caller turns into an empty text. The tables are
// static, so the pointer stays valid after the return.
const LeftTimePatterns* PatternsOf(Language language) {
  static constexpr LeftTimePatterns kLatin{"{0:00}D {1:00}H", "{0:00}H {1:00}M", "{0:00}M {1:00}S", "{0:00}S"};
  static constexpr LeftTimePatterns kKorean{"{0:00}일 {1:00}시간", "{0:00}시간 {1:00}분", "{0:00}분 {1:00}초",
                                            "{0:00}초"};
  static constexpr LeftTimePatterns kTraditional{"{0:00}天 {1:00}小時", "{0:00}小時 {1:00}分", "{0:00}分 {1:00}秒",
                                                 "{0:00}秒"};
  static constexpr LeftTimePatterns kSimplified{"{0:00}天 {1:00}小时", "{0:00}小时 {1:00}分", "{0:00}分 {1:00}秒",
                                                "{0:00}秒"};
  static constexpr LeftTimePatterns kJapanese{"{0:00}日 {1:00}時間", "{0:00}時間 {1:00}分", "{0:00}分 {1:00}秒",
                                              "{0:00}秒"};
  switch (language) {
    case Language::EN:
    case Language::DE: return &kLatin;
    case Language::KR: return &kKorean;
    case Language::TC: return &kTraditional;
    case Language::SC: return &kSimplified;
    case Language::JP: return &kJapanese;
    default: return nullptr;
  }
}

}  // namespace

std::string StringUtil::GetLeftTimeString(int64_t sec, bool /*usingPostFix*/, Language language) {
  const LeftTimePatterns* p = PatternsOf(language);
  if (!p) return "";
  engine::TimeSpan span = engine::TimeSpan::FromSeconds(static_cast<double>(sec));
  using engine::text::Format;
  // 90061 s is 1 day, 1 hour, 1 minute and 1 second: days win, giving "01D 01H", and the rest is
  // dropped. The second part is shown even at zero, so 3600 s gives "01H 00M".
  if (span.Days() > 0) return Format(p->days, span.Days(), span.Hours());
  if (span.Hours() > 0) return Format(p->hours, span.Hours(), span.Minutes());
  if (span.Minutes() != 0) return Format(p->minutes, span.Minutes(), span.Seconds());
  return Format(p->seconds, span.Seconds());
}

std::string StringUtil::GetLeftTimeString(int64_t sec, bool usingPostFix) {
  auto manager = LanguageManager::Instance();
  return GetLeftTimeString(sec, usingPostFix, manager ? manager->Language() : Language::EN);
}
