#pragma once
// The timeline both letter banners share (FX_AssassinBlow, FX_LevelUp): the letters pop one after
// another, the last pop starts a hold, then the letters fade one after another and the banner ends.
// Each step runs only while the banner's object is active in its current use, under one timer id, so
// killing that id stops the whole banner.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
}

class LetterBanner {
 public:
  static constexpr float kLetterInterval = 0.15f;  // between two letters' pops, and two fades
  static constexpr float kLetterTime = 0.15f;      // one pop or one fade

  // pop(i) for letter i at i × kLetterInterval from now; `hold` s after the last pop, fadeOut().
  static void Pop(engine::Component& banner, const std::string& id, size_t letters, float hold,
                  const std::function<void(size_t)>& pop, std::function<void()> fadeOut);
  // fade(i) for letter i at i × kLetterInterval from now; end() at endAt s from now.
  static void Fade(engine::Component& banner, const std::string& id, size_t letters, float endAt,
                   const std::function<void(size_t)>& fade, std::function<void()> end);
  // The letters of a phrase, one per code point, for laying out a banner's template.
  static std::vector<std::string> Letters(std::string_view phrase);
  // When the last letter's fade starts, counted from the fade-out's start.
  static float LastFadeAt(size_t letters) { return letters == 0 ? 0.0f : LetterAt(letters - 1); }

 private:
  static float LetterAt(size_t i) { return static_cast<float>(i) * kLetterInterval; }
};
