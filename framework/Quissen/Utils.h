#pragma once
// General helpers: random pick, probability, shuffle, rounding, direction vectors, Bézier points, enum
// descriptions, colours from HTML text and a compact number text. Draws use engine::Random::Default().
#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "engine/text/EnumNames.h"

namespace Quissen {

// An enum whose members carry a description: `std::string_view EnumDescriptionOf(E)` found beside it
// (empty for a member without one).
template <class E>
concept DescribedEnum = requires(E e) {
  { EnumDescriptionOf(e) } -> std::convertible_to<std::string_view>;
};

class Utils {
 public:
  Utils() = delete;

  static constexpr int charA = 97;  // 'a'
  static constexpr std::array<std::string_view, 5> units{"", "K", "M", "B", "T"};

  // The element at a uniformly drawn index; null (logged) for an empty list.
  template <std::ranges::random_access_range R>
  static std::optional<std::ranges::range_value_t<R>> RandomPick(const R& list) {
    auto count = std::ranges::size(list);
    if (count == 0) {
      Debug::LogError("RandomPick from an empty list");
      return std::nullopt;
    }
    int index = engine::Random::Default().Range(0, static_cast<int>(count));
    return *(std::ranges::begin(list) + index);
  }

  // A uniform draw in [0, 1] is below rate.
  static bool CheckProbability(float rate);

  // In place: for each i from 0 to count-2, swap entry i with one drawn uniformly from i..count-1.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    if (list.size() < 2) return;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
      size_t j =
          static_cast<size_t>(engine::Random::Default().Range(static_cast<int>(i), static_cast<int>(list.size())));
      std::swap(list[i], list[j]);
    }
  }

  // v rounded to c decimals: the nearest integer to 10^c × v (halves to even), divided by 10^c.
  static float RoundFloat(float v, int c);

  // (cos a, sin a, 0) × distance for `angle` degrees; curPos does not enter the result.
  static engine::Vector3 CalcPosition(engine::Vector3 curPos, float angle, float distance);
  static engine::Vector3 GetVelocity(float angle, float power);

  // Linear and quadratic Bézier points.
  static engine::Vector3 BezierCurve(float t, engine::Vector3 p0, engine::Vector3 p1);
  static engine::Vector3 BezierCurve(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);

  // The member's description when it has one, else its name.
  template <engine::text::NamedEnum E>
  static std::string GetEnumDescription(E value) {
    if constexpr (DescribedEnum<E>) {
      std::string_view description = EnumDescriptionOf(value);
      if (!description.empty()) return std::string(description);
    }
    return engine::text::EnumToString(value);
  }

  // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or one of the sixteen HTML colour names (any case); null for
  // anything else.
  static std::optional<engine::Color> ColorFromHTMLString(std::string_view htmlColor);

  // Compact number text: "0" below 1; else the value in units of 1000^k with two decimals cut, written
  // "0.##" and followed by "", K, M, B, T, then aa, ab ... (999 → "999", 1500 → "1.5K").
  static std::string FormatNumber(double value);
};

}  // namespace Quissen
