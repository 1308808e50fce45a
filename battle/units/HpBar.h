#pragma once
// The HP bar above a battle unit (its template's child "HpBar").
#include <cstdint>

#include "engine/core/Component.h"

// pending: the bar itself (fill by HP fraction, team sprite, show and hide)
class HpBar : public engine::Component {
 public:
  // Redraws the fill from the unit's HP; run after every HP change.
  void RefreshHp() {
    // pending: the fill and showing the bar
    ++refreshCount;
  }

  // ---- Pending: what the calls above were asked, recorded until the bar is built
  int32_t refreshCount = 0;
};
