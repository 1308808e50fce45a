#pragma once
// The set-item collection: one description cell per set with its pieces, bonuses and video link.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// pending: the collection list, its cells and its scroll view
class PopupSetItemCollection : public engine::Component {
 public:
  // The collection while it exists.
  static inline engine::Ref<PopupSetItemCollection> instance;

  // Opens the collection with the set of that skill open and scrolled into view.
  void InitScroll(int32_t skillIdx) {
    // pending: the opening, the chosen description and the scroll
    initScrolls.push_back(skillIdx);
  }

  // ---- Pending: what InitScroll was asked, recorded until the collection is built
  std::vector<int32_t> initScrolls;

 protected:
  void Awake() override { instance = this; }
};
