#pragma once
// What the set-item panels share: the shown copy of a set piece and the set's video page.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct SSItemData;

namespace kelvaris::screens {

// Set pieces show at the set grade and level.
inline constexpr int32_t kSetItemGrade = 5;
inline constexpr int32_t kSetItemShownLevel = 100;
inline constexpr int32_t kSetPieces = 6;

// A fresh grade-5 level-100 item of that spec id, filled from the spec tables without the new mark.
std::shared_ptr<SSItemData> MakeSetPiece(int32_t specId);

// The language text of the key; "" without a language manager.
std::string LangText(std::string_view key);
// The bonus text of the set for 2, 4 and 6 pieces (n 0, 1, 2).
std::string SetBonusText(int32_t skillIdx, int32_t n);

// Opens the video page of the set in the browser; a set without a page is logged and opens nothing.
void OpenSetItemVideo(int32_t skillIdx);

}  // namespace kelvaris::screens
