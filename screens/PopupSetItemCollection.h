#pragma once
// The set-item collection: one description cell per set with its pieces, bonuses and video link.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CellSetItemDesc;
namespace engine::ui {
class ScrollRect;
}

class PopupSetItemCollection : public engine::Component {
 public:
  static constexpr float kScrollDelay = 0.15f;
  static constexpr float kScrollTime = 0.15f;
  static constexpr float kScrollUpStep = 0.25f;

  // The collection while it exists.
  static inline engine::Ref<PopupSetItemCollection> instance;

  std::vector<engine::Ref<CellSetItemDesc>> _cellList;
  engine::Ref<engine::ui::ScrollRect> _scrollRect;

  // Opens the collection with the set of that skill open and scrolled into view.
  void InitScroll(int32_t skillIdx);
  // Scrolls up by a quarter of the range.
  void ScrollUp();
  void RefreshCells() {}
  void OnClickCell() {}

  // Where InitScroll scrolls for the matching cell k of n (1 for the first).
  static float ScrollTarget(int32_t k, int32_t n);

 protected:
  void Awake() override { instance = this; }
  void OnEnable() override;
};
