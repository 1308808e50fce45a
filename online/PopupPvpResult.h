#pragma once
// The arena result popup: the finished match (the training total, or the point change by place).
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "online/PvpType.h"

class HeroEntity;

// pending: the result panels and the point change
class PopupPvpResult : public engine::Component {
 public:
  // Shows the finished match: the mode and its fighters, first dead first, winner last.
  void Init(PvpType pvpType, const std::vector<HeroEntity*>& heroList) {
    // pending: the panels
    shown.push_back({pvpType, heroList.size()});
  }

  // ---- Pending: the matches shown, recorded until the popup is built
  struct Shown {
    PvpType pvpType = PvpType::OneOnOne;
    size_t fighters = 0;
  };
  std::vector<Shown> shown;
};
