#pragma once
// A floating damage number (the pooled "DamageText" of MNObjectPool): hops sideways above the unit it was
// placed at, fades and goes back to its pool.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "framework/MNObjectPool.h"

// pending: the number's text, critical picture, hop-and-fade sequence and the live count
class DamageText : public engine::Component {
 public:
  // Shows damage with the colour (all zero: the template's), the kind text ("CRIT", "KILL" or written in
  // front of the number), the font size, a text shown instead of everything when not empty, and the hop
  // side (0: random). The caller took the object from the pool and placed it.
  void ActDamage(int64_t damage, engine::Color color, std::string_view damageStr, int32_t fontSize,
                 std::string_view text, int32_t direction) {
    // pending: the number and its sequence; until then it is only recorded and goes straight back
    ++actCount;
    lastDamage = damage;
    lastColor = color;
    lastDamageStr = damageStr;
    lastFontSize = fontSize;
    lastText = text;
    lastDirection = direction;
    if (MNObjectPool* pool = MNObjectPool::instance.get()) pool->PushToPool("DamageText", gameObject(), nullptr);
  }

  // ---- Pending: what the calls above were asked, recorded until the number is built
  int32_t actCount = 0;
  int64_t lastDamage = 0;
  engine::Color lastColor;
  std::string lastDamageStr;
  int32_t lastFontSize = 0;
  std::string lastText;
  int32_t lastDirection = 0;
};
