/*
 * Builds the tower once in Awake, top cell first, giving each cell its floor, difficulty and set,
 * and then clicks the cell of the stored floor. Each later enabling only scrolls to the floor the
 * preference holds, so the preference is what links a choice to the next opening. PopupOpenCheck
 * is the gate in front of it all: without player data or below the opening level, the panel stays
 * as it is.
 */
#include "screens/PopupCowRoom.h"

#include <algorithm>
#include <string>

#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/ScrollRect.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"
#include "screens/CellTower.h"
#include "ui_kit/UIFade.h"

namespace {

constexpr auto& kSetSkills = kelvaris::Util::SET_ITEM_SKILL_ICON_IDX;

// The stored floor, 0 when absent; a floor the tower does not have is logged and reads 0.
int32_t StoredFloor(int32_t floors) {
  const int32_t stored = LocalPrefsEx::getInt(PopupCowRoom::kLastIdxKey, 0);
  if (stored >= 0 && stored < floors) return stored;
  Debug::LogWarning("PopupCowRoom: stored floor " + std::to_string(stored) + " is not in the tower; floor 0");
  return 0;
}

}  // namespace

void PopupCowRoom::Awake() {
  ins = this;
  BuildTower();
}

void PopupCowRoom::BuildTower() {
  const int32_t n = static_cast<int32_t>(_cells.size());
  const int32_t chosen = StoredFloor(n);
  auto s = static_cast<int32_t>(kSetSkills.size()) - 1;
  CellTower* choice = nullptr;
  for (int32_t j = 0; j < n; ++j) {
    // Cells run from the top down, so with 20 cells, cell 0 is floor 19 with difficulty 19 / 5 =
    // 3.
    const int32_t floor = n - 1 - j;
    if (CellTower* cell = _cells[static_cast<size_t>(j)].get()) {
      cell->Init(floor, floor / kFloorsPerDiff, kSetSkills[static_cast<size_t>(s)]);
      if (floor == chosen) choice = cell;
    }
    // Steps even past an empty cell, so a gap does not shift the sets of the floors below.
    s = s == 0 ? static_cast<int32_t>(kSetSkills.size()) - 1 : s - 1;
  }
  // Clicked only after the loop, when every cell has been initialised.
  if (choice) choice->OnClickCell();
}

void PopupCowRoom::OnEnable() { MoveScroll(LocalPrefsEx::getInt(kLastIdxKey, 0)); }

void PopupCowRoom::PopupOpenCheck() {
  const MNData* data = MNData::ins.get();
  if (!data || data->GetUserLevel() < kelvaris::Util::COW_ROOM_OPEN_LEVEL) return;
  UIFade::SetActiveFx(*gameObject(), true);
}

float PopupCowRoom::ScrollTarget(int32_t floor) {
  // The top floors share the top of the list.
  const int32_t m = floor >= kMaxFloors - 2 ? kMaxFloors : floor;
  // The clamp keeps an out-of-range preference on the list: 25 gives 1, a negative floor 0.
  return std::clamp(static_cast<float>(m) / static_cast<float>(kMaxFloors), 0.0f, 1.0f);
}

void PopupCowRoom::MoveScroll(int32_t floor) {
  engine::tween::VerticalNormalizedPosition(_scroll.get(), ScrollTarget(floor), kScrollTime);
}
