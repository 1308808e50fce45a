#pragma once
// A left-time text in the interface language.
#include <cstdint>
#include <string>

#include "framework/Language.h"

class StringUtil {
 public:
  StringUtil() = delete;

  // The two largest parts of sec seconds that apply, two digits each: "01D 01H", "05H 03M", "02M 09S",
  // "59S" in English; "" for a language without patterns. usingPostFix is not used.
  static std::string GetLeftTimeString(int64_t sec, bool usingPostFix, Language language);
  // The same in LanguageManager's language (EN while no manager exists).
  static std::string GetLeftTimeString(int64_t sec, bool usingPostFix);
};
