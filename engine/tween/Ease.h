#pragma once
// The named easing curves of the tween library: f(0) = 0 and f(1) = 1, except that Flash curves with an
// even number of flashes end where they started.
#include <cstdint>
#include <limits>

namespace engine::tween {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
};

constexpr double kDefaultParameter = std::numeric_limits<double>::quiet_NaN();

// The curve at t (0..1). `amplitude` is the overshoot of Back (1.70158), the amplitude of Elastic
// (at least 1; 1) and the number of flashes of Flash (1); `period` is the period of Elastic (0.3, 0.45
// for in-out) and the decay of Flash in -1..1 (0: none; above 0 the flashes fade, below 0 they grow).
// NaN picks the default in brackets.
double Evaluate(Ease ease, double t, double amplitude = kDefaultParameter, double period = kDefaultParameter);

}  // namespace engine::tween
