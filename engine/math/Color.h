/*
 * Holds an RGBA color as four floats with channel-wise arithmetic, blending and tolerant
 * comparison. Results are not clamped, so sums, differences and scaling can leave the 0 to 1
 * range.
 */
#pragma once
#include "engine/math/Mathf.h"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  // A default color is fully transparent, while the constructor taking three channels makes an
  // opaque one.
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // From 0..255 channels.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    // Dividing by 255 maps the top byte value to exactly 1; channels outside 0..255 are not
    // clamped.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  static Color Lerp(Color x, Color y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  bool operator==(Color o) const {
    // Comparing the squared difference with about 1e-10 lets each channel differ by roughly 1e-5,
    // which absorbs rounding. A NaN channel makes colors unequal.
    auto close = [](float p, float q) { return (p - q) * (p - q) < 9.99999944E-11f; };
    return close(r, o.r) && close(g, o.g) && close(b, o.b) && close(a, o.a);
  }
  bool operator!=(Color o) const { return !(*this == o); }
};

}  // namespace engine
