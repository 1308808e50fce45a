// kelvaris::Util: overflow guards, sums and angles in degrees.
#include "framework/Util.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/num/Num.h"

namespace kelvaris {

namespace {

constexpr float kRadToDeg = 57.29578f;

// The game's "add 360 while below 0, take 360 off while above 360" in closed form: the same results for
// every angle the loops finish on, and an answer for the huge and infinite ones they never finish.
float IntoTurn(float angle) {
  if (!std::isfinite(angle)) return std::numeric_limits<float>::quiet_NaN();
  if (angle < 0.0f) {
    float r = std::fmod(angle, 360.0f);
    return r < 0.0f ? r + 360.0f : 0.0f;
  }
  if (angle > 360.0f) {
    float r = std::fmod(angle, 360.0f);
    return r == 0.0f ? 360.0f : r;
  }
  return angle;
}

}  // namespace

int32_t Util::IntFix(int32_t val) { return (val > MAX_GOLD || val < 0) ? MAX_GOLD : val; }

int64_t Util::LongFix(int64_t val) { return val < 0 ? std::numeric_limits<int64_t>::max() : val; }

std::optional<int64_t> Util::GetSumNfromM(int64_t n, int64_t m) { return engine::num::SumOfRange(n, m); }

float Util::GetZangleFromTwoPosition(engine::Vector3 from, engine::Vector3 to) {
  float deg = engine::Mathf::Atan2(to.y - from.y, to.x - from.x) * kRadToDeg - 90.0f;
  return IntoTurn(deg);
}

float Util::GetYangleFromTwoPosition(engine::Vector3 from, engine::Vector3 to) {
  float deg = engine::Mathf::Atan2(to.z - from.z, to.x - from.x) * kRadToDeg - 90.0f;
  return IntoTurn(deg);
}

float Util::GetAngleFromTwoPosition(engine::Vector3 from, engine::Vector3 to, AXIS axisMove) {
  switch (axisMove) {
    case AXIS::X_AND_Y: return GetZangleFromTwoPosition(from, to);
    case AXIS::X_AND_Z: return GetYangleFromTwoPosition(from, to);
  }
  return 0.0f;
}

float Util::GetNormalizedAngle(float angle) { return IntoTurn(angle); }

float Util::Clamp0360(float eulerAngles) {
  float result = eulerAngles - std::ceil(eulerAngles / 360.0f) * 360.0f;
  if (result < 0.0f) result += 360.0f;
  return result;
}

}  // namespace kelvaris
