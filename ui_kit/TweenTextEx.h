#pragma once
// Counts a label up (or down) to a number with the engine's tween library: the tween runs from the
// initial value (whatever the label shows) to the final one, and every step writes the number,
// through the formatting function, into the label. The caller sets ease, update mode, id and
// completion on the returned tween. The tween is bound to the label: it stops writing once the label
// is destroyed, and a kill leaves the last text written. Without a label the tween still runs (and
// completes) but writes nothing; an empty formatting function writes the plain number.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Tween.h"

namespace engine::ui {
class Text;
}

class TweenTextEx {
 public:
  static engine::tween::Tween DOTextInt(engine::ui::Text* text, int32_t initialValue, int32_t finalValue,
                                        float duration, std::function<std::string(int32_t)> convertor);
  static engine::tween::Tween DOTextInt(engine::ui::Text* text, int32_t initialValue, int32_t finalValue,
                                        float duration);
  static engine::tween::Tween DOTextLong(engine::ui::Text* text, int64_t initialValue, int64_t finalValue,
                                         float duration, std::function<std::string(int64_t)> convertor);
  static engine::tween::Tween DOTextLong(engine::ui::Text* text, int64_t initialValue, int64_t finalValue,
                                         float duration);
  static engine::tween::Tween DOTextFloat(engine::ui::Text* text, float initialValue, float finalValue, float duration,
                                          std::function<std::string(float)> convertor);
  static engine::tween::Tween DOTextFloat(engine::ui::Text* text, float initialValue, float finalValue, float duration);
  static engine::tween::Tween DOTextDouble(engine::ui::Text* text, double initialValue, double finalValue,
                                           float duration, std::function<std::string(double)> convertor);
  static engine::tween::Tween DOTextDouble(engine::ui::Text* text, double initialValue, double finalValue,
                                           float duration);
};
