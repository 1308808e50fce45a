/*
 * Draws against a probability, rounds to decimals, builds planar vectors from angles, evaluates
 * Bézier points, parses HTML colours and writes compact numbers. The functions keep no state of
 * their own; the probability test alone reaches outside, to the shared default random source.
 * Colour text that cannot be parsed comes back as an empty optional.
 */
#include "framework/Quissen/Utils.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/num/Num.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Text.h"

namespace Quissen {

namespace {

constexpr float kDegToRad = 3.1415927f / 180.0f;

struct NamedColor {
  std::string_view name;
  int r, g, b;
};

// The sixteen colour names of HTML.
constexpr NamedColor kHtmlColors[] = {
    {"black", 0, 0, 0},    {"silver", 192, 192, 192}, {"gray", 128, 128, 128}, {"white", 255, 255, 255},
    {"maroon", 128, 0, 0}, {"red", 255, 0, 0},        {"purple", 128, 0, 128}, {"fuchsia", 255, 0, 255},
    {"green", 0, 128, 0},  {"lime", 0, 255, 0},       {"olive", 128, 128, 0},  {"yellow", 255, 255, 0},
    {"navy", 0, 0, 128},   {"blue", 0, 0, 255},       {"teal", 0, 128, 128},   {"aqua", 0, 255, 255},
};

// Accepts either case; -1 marks any other character and makes the colour parse fail.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool Utils::CheckProbability(float rate) { return engine::Random::Default().Value() < rate; }

float Utils::RoundFloat(float v, int c) {
  float scale = engine::Mathf::Pow(10.0f, static_cast<float>(c));
  // A negative c rounds left of the decimal point: 123.456 with c = -1 scales to 12.3456, rounds
  // to 12 and gives 120.
  return engine::Mathf::Round(v * scale) / scale;
}

engine::Vector3 Utils::CalcPosition(engine::Vector3 /*curPos*/, float angle, float distance) {
  float a = angle * kDegToRad;
  return {engine::Mathf::Cos(a) * distance, engine::Mathf::Sin(a) * distance, 0.0f};
}

engine::Vector3 Utils::GetVelocity(float angle, float power) {
  float a = angle * kDegToRad;
  return {engine::Mathf::Cos(a) * power, engine::Mathf::Sin(a) * power, 0.0f};
}

engine::Vector3 Utils::BezierCurve(float t, engine::Vector3 p0, engine::Vector3 p1) { return p0 * (1.0f - t) + p1 * t; }

engine::Vector3 Utils::BezierCurve(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2) {
  // Blending the two linear points with the same t gives (1-t)²·p0 + 2t(1-t)·p1 + t²·p2.
  return BezierCurve(t, BezierCurve(t, p0, p1), BezierCurve(t, p1, p2));
}

std::optional<engine::Color> Utils::ColorFromHTMLString(std::string_view htmlColor) {
  if (!htmlColor.empty() && htmlColor[0] == '#') {
    std::string_view hex = htmlColor.substr(1);
    int digits[8];
    // Checked before the loop, because digits has room for only eight entries.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    for (size_t i = 0; i < hex.size(); ++i) {
      digits[i] = HexDigit(hex[i]);
      if (digits[i] < 0) return std::nullopt;
    }
    int channels[4] = {0, 0, 0, 255};
    bool shortForm = hex.size() <= 4;
    size_t count = shortForm ? hex.size() : hex.size() / 2;
    for (size_t i = 0; i < count; ++i) {
      // d * 17 equals d * 16 + d, so a short digit counts as doubled: 8 gives 136, like "88".
      channels[i] = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
    }
    return engine::Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
  }
  for (const auto& c : kHtmlColors) {
    if (engine::text::EqualsOrdinalIgnoreCase(c.name, htmlColor)) return engine::Color::FromBytes(c.r, c.g, c.b);
  }
  return std::nullopt;
}

std::string Utils::FormatNumber(double value) {
  // Written as a negation so that NaN, which fails the comparison, also gives "0".
  if (!(value >= 1.0)) return "0";
  if (std::isinf(value)) return engine::text::ToString(value);
  // k is the whole power of 1000: 1500 gives about 1.06, so k is 1 and unitSize 1000.
  int k = engine::num::ToInt32(std::log(value) / std::log(1000.0));
  double unitSize = std::pow(1000.0, k);
  std::string unit;
  if (k < static_cast<int>(units.size())) {
    unit = units[static_cast<size_t>(k)];
  } else {
    // k = 5 gives "aa". 3.555e93 has k = 31, so 26 / 26 = 1 and 26 % 26 = 0 give "ba".
    unit += static_cast<char>(charA + (k - 5) / 26);
    unit += static_cast<char>(charA + (k - 5) % 26);
  }
  // Flooring cuts where rounding would lift: 1999.999 becomes 199.9999 hundredths, then 199, so
  // 1.99.
  double v = std::floor(value / unitSize * 100.0) / 100.0;
  if (k == 0) return engine::text::ToString(v, "0");
  return engine::text::ToString(v, "0.##") + unit;
}

}  // namespace Quissen
