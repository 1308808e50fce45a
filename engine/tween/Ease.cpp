/*
 * Maps a progress value t to an eased fraction by a closed formula for each curve. Evaluate is the
 * single entry point; the longer shapes are worked out by helpers that keep no state, so equal
 * arguments give equal results. Missing parameters arrive as NaN and are replaced by the default
 * of the curve concerned. Ends that a formula would miss by a small remainder are returned as
 * exact constants.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {

constexpr double kPi = std::numbers::pi;

double OrDefault(double v, double fallback) { return std::isnan(v) ? fallback : v; }

// Four parabolas of one steepness. As 2.75 squared is 7.5625, the first reaches 1 at t = 1/2.75,
// about 0.364. The others are centred on 1.5, 2.25 and 2.625 over 2.75 and dip to 0.75, 0.9375 and
// 0.984375. At t = 1 the last adds 0.015625, which makes exactly 1.
double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// One elastic half: the decaying sine after (out) or before (in) the end.
double ElasticShift(double amplitude, double period) {
  // asin needs an argument of at most 1, so amplitudes up to 1 take the quarter period. That is
  // also the formula's own value at 1, where asin gives half of pi.
  return amplitude <= 1.0 ? period / 4.0 : period / (2.0 * kPi) * std::asin(1.0 / amplitude);
}

// Flashes: n trips between start and end, each shaped by `shape`; the decay scales their height.
double FlashCurve(double t, double flashes, double decay, int shape) {
  // Rounded to whole trips, at least one: 2.4 gives 2, and 0 gives 1.
  const int n = std::max(1, static_cast<int>(std::lround(flashes)));
  if (t <= 0.0) return 0.0;
  // An odd number of trips finishes at the end value, an even number back at the start.
  if (t >= 1.0) return n % 2 == 1 ? 1.0 : 0.0;
  const double scaled = t * n;
  // Capped because t * n can round up to n when t is just below 1, which would open a trip too
  // many.
  const int segment = std::min(static_cast<int>(scaled), n - 1);
  double local = scaled - segment;
  // Shapes 1, 2 and 3 ease the trip in, out, and in and out; 0 leaves it linear.
  switch (shape) {
    case 1: local = local * local; break;
    case 2: local = local * (2.0 - local); break;
    case 3: local = local < 0.5 ? 2.0 * local * local : 1.0 - std::pow(-2.0 * local + 2.0, 2.0) / 2.0; break;
    default: break;
  }
  // Odd trips run back from the end to the start.
  double v = segment % 2 == 0 ? local : 1.0 - local;
  decay = std::clamp(decay, -1.0, 1.0);
  // A decay of 0.5 fades the height from 1 to 0.5, giving 0.75 at t = 0.5; -0.5 grows it from 0.5
  // to 1.
  const double intensity = decay >= 0.0 ? 1.0 - decay * t : 1.0 + decay * (1.0 - t);
  return v * intensity;
}

}  // namespace

double Evaluate(Ease ease, double t, double amplitude, double period) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0 - std::cos(t * kPi / 2.0);
    case Ease::OutSine: return std::sin(t * kPi / 2.0);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0) / 2.0;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0 - t);
    case Ease::InOutQuad: return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2.0) / 2.0;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0 - std::pow(1.0 - t, 3.0);
    case Ease::InOutCubic: return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3.0) / 2.0;
    case Ease::InQuart: return std::pow(t, 4.0);
    case Ease::OutQuart: return 1.0 - std::pow(1.0 - t, 4.0);
    case Ease::InOutQuart: return t < 0.5 ? 8.0 * std::pow(t, 4.0) : 1.0 - std::pow(-2.0 * t + 2.0, 4.0) / 2.0;
    case Ease::InQuint: return std::pow(t, 5.0);
    case Ease::OutQuint: return 1.0 - std::pow(1.0 - t, 5.0);
    case Ease::InOutQuint: return t < 0.5 ? 16.0 * std::pow(t, 5.0) : 1.0 - std::pow(-2.0 * t + 2.0, 5.0) / 2.0;
    // The power is still 2^-10 at t = 0, so the start is returned as an exact 0; OutExpo does the
    // same for its end.
    case Ease::InExpo: return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0);
    case Ease::OutExpo: return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
      if (t <= 0.0) return 0.0;
      if (t >= 1.0) return 1.0;
      return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    // The floor of 0 keeps the square root real when t lies slightly outside 0..1.
    case Ease::InCirc: return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
    case Ease::OutCirc: return std::sqrt(std::max(0.0, 1.0 - (t - 1.0) * (t - 1.0)));
    case Ease::InOutCirc:
      return t < 0.5 ? (1.0 - std::sqrt(std::max(0.0, 1.0 - 4.0 * t * t))) / 2.0
                     : (std::sqrt(std::max(0.0, 1.0 - std::pow(-2.0 * t + 2.0, 2.0))) + 1.0) / 2.0;
    case Ease::InBack: {
      // The overshoot pulls the curve below 0 first: with 1.70158 the value at t = 0.5 is about
      // -0.088.
      const double s = OrDefault(amplitude, 1.70158);
      return (s + 1.0) * t * t * t - s * t * t;
    }
    case Ease::OutBack: {
      const double s = OrDefault(amplitude, 1.70158);
      const double u = t - 1.0;
      return 1.0 + (s + 1.0) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      const double s = OrDefault(amplitude, 1.70158) * 1.525;
      return t < 0.5 ? (std::pow(2.0 * t, 2.0) * ((s + 1.0) * 2.0 * t - s)) / 2.0
                     : (std::pow(2.0 * t - 2.0, 2.0) * ((s + 1.0) * (2.0 * t - 2.0) + s) + 2.0) / 2.0;
    }
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: {
      // The wave has not fully died out at its ends, so both are returned exactly.
      if (t <= 0.0) return 0.0;
      if (t >= 1.0) return 1.0;
      const double a = std::max(1.0, OrDefault(amplitude, 1.0));
      const double p = OrDefault(period, ease == Ease::InOutElastic ? 0.45 : 0.3);
      // A period of zero or less would break the division in the wave, so the curve becomes
      // linear.
      if (!(p > 0.0)) return t;
      const double s = ElasticShift(a, p);
      // The shift s makes the sine equal -1/a at u = 0, so the wave starts at -1 whatever the
      // amplitude, and wave(0) + 1 is 0.
      auto wave = [&](double u) { return a * std::pow(2.0, -10.0 * u) * std::sin((u - s) * 2.0 * kPi / p); };
      if (ease == Ease::InElastic) return -wave(1.0 - t);
      if (ease == Ease::OutElastic) return wave(t) + 1.0;
      // Both halves meet at 0.5: wave(0) is -1, so each formula gives 0.5 there.
      return t < 0.5 ? -wave(1.0 - 2.0 * t) / 2.0 : wave(2.0 * t - 1.0) / 2.0 + 1.0;
    }
    // The in curve is the out curve turned round in both time and value.
    case Ease::InBounce: return 1.0 - OutBounce(1.0 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
    case Ease::Flash: return FlashCurve(t, OrDefault(amplitude, 1.0), OrDefault(period, 0.0), 0);
    case Ease::InFlash: return FlashCurve(t, OrDefault(amplitude, 1.0), OrDefault(period, 0.0), 1);
    case Ease::OutFlash: return FlashCurve(t, OrDefault(amplitude, 1.0), OrDefault(period, 0.0), 2);
    case Ease::InOutFlash: return FlashCurve(t, OrDefault(amplitude, 1.0), OrDefault(period, 0.0), 3);
  }
  // Reached just for a value that is none of the enumerators.
  return t;
}

}  // namespace engine::tween
