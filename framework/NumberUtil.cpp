/*
 * Turns the app version into one comparable integer and computes rates and prices from small
 * linear formulas. The integer formulas use wrapping arithmetic, so huge inputs wrap round instead
 * of causing signed overflow, which is undefined in C++.
 */
#include "framework/NumberUtil.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/num/Num.h"
#include "engine/text/NumberParse.h"
#include "engine/text/Text.h"
#include "engine/text/Utf16.h"
#include "framework/Quissen/Utils.h"

using engine::num::WrapAdd;
using engine::num::WrapMul;

// "1.2.345" gives 1000 + 200 + 34 = 1234, the last part being cut to "34". A wrong number of parts
// returns 0 without a log line.
int NumberUtil::GetVersionAsNumber() {
  std::string version = engine::Application::version();
  auto parts = engine::text::Split(version, '.');
  if (parts.size() != 3) return 0;
  auto a = engine::text::TryParseInt32(parts[0]);
  auto b = engine::text::TryParseInt32(parts[1]);
  auto c = engine::text::TryParseInt32(engine::text::Utf16Substring(parts[2], 0, 2));
  if (!a || !b || !c) {
    Debug::LogError("the app version is not a number: " + version);
    return 0;
  }
  return WrapAdd(WrapAdd(WrapMul(*a, 1000), WrapMul(*b, 100)), *c);
}

float NumberUtil::RoundFloat(float v, int c) { return Quissen::Utils::RoundFloat(v, c); }

float NumberUtil::CalRewardRate(int curStage, int bestStage) {
  // Avoids dividing by zero and gives the full rate.
  if (bestStage == 0) return 1.5f;
  // The cap comes after rounding: stage 80 against a best of 40 gives 2, cut to 1.5.
  return std::min(1.5f, RoundFloat(static_cast<float>(curStage) / static_cast<float>(bestStage), 2));
}

float NumberUtil::CalBounsRewardRate(int grade, int lv) {
  // Level 51 at grade 3 gives 0.05 + 0.06 = 0.11.
  float rate = static_cast<float>(engine::num::WrapSub(lv, 1)) * 0.001f + static_cast<float>(grade) * 0.02f;
  return std::min(2.0f, RoundFloat(rate, 2));
}

bool NumberUtil::CheckProbability(float rate) { return Quissen::Utils::CheckProbability(rate); }

// Grade 2 needs 150, 60 or 20 pieces for tiers 3, 2 and 1.
int NumberUtil::GetNeedPiece(int grade, int tier) {
  switch (tier) {
    case 3: return WrapAdd(WrapMul(50, grade), 50);
    case 2: return WrapAdd(WrapMul(20, grade), 20);
    case 1: return WrapMul(10, grade);
    default: return 0;
  }
}

int NumberUtil::GetTierUpPrice(int grade, int tier) {
  switch (tier) {
    case 3: return WrapAdd(WrapMul(5000, grade), 5000);
    case 2: return WrapAdd(WrapMul(1000, grade), 1000);
    case 1: return WrapMul(500, grade);
    default: return 0;
  }
}

// The first draw, at count 0, costs 10.
int NumberUtil::GetDrawPrice(int drawCount) { return WrapAdd(WrapMul(10, drawCount), 10); }
