/*
 * Turns a number range into a tween whose steps write text. The public overloads differ in number
 * type and in whether they take a formatting function; they all go to the Count template, which
 * builds a getter and a setter and hands them to the tween library. Changes to the counting belong
 * there.
 */
#include "ui_kit/TweenTextEx.h"

#include <utility>

#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"

namespace {

template <class T>
engine::tween::Tween Count(engine::ui::Text* text, T initialValue, T finalValue, float duration,
                           std::function<std::string(T)> convertor) {
  // Replaced up front, so the setter can call convertor without testing it; calling an empty
  // std::function would throw.
  if (!convertor) convertor = [](T v) { return engine::text::ToString(v); };
  // The getter always answers the initial value: the count starts there, whatever the label shows.
  std::function<T()> getter = [initialValue] { return initialValue; };
  // Captured by value, since the tween calls this after Count has returned. The outer convertor is
  // moved in and can't be used below.
  std::function<void(T)> setter = [text, convertor = std::move(convertor)](T v) {
    if (text) text->SetText(convertor(v));
  };
  // With no label there is nothing to bind to, so the form without a target is used. Otherwise the
  // label is passed as the target: the setter holds it as a raw pointer, and the binding is what
  // stops the writes once it is destroyed.
  if (!text) return engine::tween::To<T>(std::move(getter), std::move(setter), finalValue, duration);
  return engine::tween::To<T>(text, std::move(getter), std::move(setter), finalValue, duration);
}

}  // namespace

engine::tween::Tween TweenTextEx::DOTextInt(engine::ui::Text* text, int32_t initialValue, int32_t finalValue,
                                            float duration, std::function<std::string(int32_t)> convertor) {
  return Count<int32_t>(text, initialValue, finalValue, duration, std::move(convertor));
}
engine::tween::Tween TweenTextEx::DOTextInt(engine::ui::Text* text, int32_t initialValue, int32_t finalValue,
                                            float duration) {
  // T is spelled out because it can't be deduced from nullptr, which becomes an empty function and
  // so picks the plain format.
  return Count<int32_t>(text, initialValue, finalValue, duration, nullptr);
}
engine::tween::Tween TweenTextEx::DOTextLong(engine::ui::Text* text, int64_t initialValue, int64_t finalValue,
                                             float duration, std::function<std::string(int64_t)> convertor) {
  return Count<int64_t>(text, initialValue, finalValue, duration, std::move(convertor));
}
engine::tween::Tween TweenTextEx::DOTextLong(engine::ui::Text* text, int64_t initialValue, int64_t finalValue,
                                             float duration) {
  return Count<int64_t>(text, initialValue, finalValue, duration, nullptr);
}
engine::tween::Tween TweenTextEx::DOTextFloat(engine::ui::Text* text, float initialValue, float finalValue,
                                              float duration, std::function<std::string(float)> convertor) {
  return Count<float>(text, initialValue, finalValue, duration, std::move(convertor));
}
engine::tween::Tween TweenTextEx::DOTextFloat(engine::ui::Text* text, float initialValue, float finalValue,
                                              float duration) {
  return Count<float>(text, initialValue, finalValue, duration, nullptr);
}
engine::tween::Tween TweenTextEx::DOTextDouble(engine::ui::Text* text, double initialValue, double finalValue,
                                               float duration, std::function<std::string(double)> convertor) {
  return Count<double>(text, initialValue, finalValue, duration, std::move(convertor));
}
engine::tween::Tween TweenTextEx::DOTextDouble(engine::ui::Text* text, double initialValue, double finalValue,
                                               float duration) {
  return Count<double>(text, initialValue, finalValue, duration, nullptr);
}
