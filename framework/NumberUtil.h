#pragma once
// The app version as a number and a few fixed reward formulas.
#include <cstdint>

class NumberUtil {
 public:
  NumberUtil() = delete;

  // "a.b.c" → a × 1000 + b × 100 + c, c cut to its first two characters; 0 for any other number of parts
  // and (logged) for a part that is no integer.
  static int GetVersionAsNumber();

  // As Quissen::Utils::RoundFloat.
  static float RoundFloat(float v, int c);
  // min(1.5, RoundFloat(curStage / bestStage, 2)); 1.5 when bestStage is 0.
  static float CalRewardRate(int curStage, int bestStage);
  // min(2, RoundFloat((lv - 1) × 0.001 + grade × 0.02, 2)).
  static float CalBounsRewardRate(int grade, int lv);
  // As Quissen::Utils::CheckProbability.
  static bool CheckProbability(float rate);
  // Tier 3: 50 × grade + 50; tier 2: 20 × grade + 20; tier 1: 10 × grade; others 0.
  static int GetNeedPiece(int grade, int tier);
  // Tier 3: 5000 × grade + 5000; tier 2: 1000 × grade + 1000; tier 1: 500 × grade; others 0.
  static int GetTierUpPrice(int grade, int tier);
  // 10 × drawCount + 10.
  static int GetDrawPrice(int drawCount);
};
