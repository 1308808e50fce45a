/*
 * Spreads a banner's per-letter steps over one FxTimeline at fixed intervals, with a single
 * closing step after them.
 */
#include "battle/effects/LetterBanner.h"

#include <utility>

#include "battle/effects/FxTimeline.h"
#include "engine/text/Utf16.h"

void LetterBanner::Pop(engine::Component& banner, const std::string& id, size_t letters, float hold,
                       const std::function<void(size_t)>& pop, std::function<void()> fadeOut) {
  FxTimeline timeline(banner, id);
  for (size_t i = 0; i < letters; ++i) timeline.At(LetterAt(i), [pop, i] { pop(i); });
  // Without letters, letters - 1 would wrap around, so fadeOut is then not scheduled. With 3
  // letters and hold 1, pops come at 0, 0.15 and 0.3 s and fadeOut at 1.3 s.
  if (letters > 0) timeline.At(LetterAt(letters - 1) + hold, std::move(fadeOut));
}

void LetterBanner::Fade(engine::Component& banner, const std::string& id, size_t letters, float endAt,
                        const std::function<void(size_t)>& fade, std::function<void()> end) {
  FxTimeline timeline(banner, id);
  for (size_t i = 0; i < letters; ++i) timeline.At(LetterAt(i), [fade, i] { fade(i); });
  timeline.At(endAt, std::move(end));
}

std::vector<std::string> LetterBanner::Letters(std::string_view phrase) {
  std::vector<std::string> letters;
  // NextCodePoint advances pos by reference, hence no increment here.
  for (size_t pos = 0; pos < phrase.size();) {
    std::string letter;
    engine::text::AppendUtf8(letter, engine::text::NextCodePoint(phrase, pos));
    letters.push_back(std::move(letter));
  }
  return letters;
}
