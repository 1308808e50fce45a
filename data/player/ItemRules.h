#pragma once
// The item rules that the saved and the working item share: equip marks and the sort key.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace kelvaris::records {

inline constexpr int32_t kPresetCount = 3;

inline bool ValidPreset(int32_t preset, const char* op) {
  if (preset >= 0 && preset < kPresetCount) return true;
  Debug::LogError(std::string(op) + ": preset " + std::to_string(preset) + " is not 0..2");
  return false;
}

inline int32_t GetMark(std::vector<int32_t>& marks, int32_t preset) {
  if (marks.empty()) marks.assign(kPresetCount, 0);
  if (!ValidPreset(preset, "GetEqIdx")) return 0;
  // A stored list may be shorter than three: a missing mark reads as not equipped.
  return static_cast<size_t>(preset) < marks.size() ? marks[static_cast<size_t>(preset)] : 0;
}

inline void SetMark(std::vector<int32_t>& marks, int32_t preset, int32_t mark) {
  if (marks.empty()) marks.assign(kPresetCount, 0);
  if (!ValidPreset(preset, "SetEq")) return;
  if (marks.size() <= static_cast<size_t>(preset)) marks.resize(static_cast<size_t>(preset) + 1, 0);
  marks[static_cast<size_t>(preset)] = mark;
}

inline bool AnyMark(const std::vector<int32_t>& marks) {
  return std::any_of(marks.begin(), marks.end(), [](int32_t m) { return m != 0; });
}

inline int32_t GradeValue(int32_t lv, int32_t grade) { return grade < 2 ? lv + 2 * grade : lv + 3 * grade; }

inline std::string ItemText(int32_t type, int32_t idx, int32_t grade, int32_t lv) {
  return "Type: " + std::to_string(type) + ", Index: " + std::to_string(idx) + ", Grade: " + std::to_string(grade) +
         ", Level: " + std::to_string(lv);
}

}  // namespace kelvaris::records
