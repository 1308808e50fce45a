#pragma once
// A floating damage number (the pooled "DamageText" of MNObjectPool): hops sideways above the point it
// was placed at, fades and goes back to its pool 0.65 s later. While it runs it is counted in
// MNGame::_damageTextCnt, which the hit intake reads to cap how many numbers exist at once.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace engine::render {
class SpriteRenderer;
class TextMesh;
}  // namespace engine::render

class DamageText : public engine::Component {
 public:
  // The pool item and the template's resource path.
  static constexpr std::string_view kPoolKey = "DamageText";
  // The whole run of one number, from ActDamage to the hand-back.
  static constexpr float kLife = 0.65f;

  // Template text colour, used when the caller passes the all-zero colour.
  engine::Color txtColor = engine::Color::white();
  // Activated at each use and handed back to the pool; the own object when the template leaves it empty.
  engine::Ref<engine::SceneObject> go;
  // The critical picture, shown only for critical hits; its colour fades in and out.
  engine::Ref<engine::SceneObject> goCriticalSpr;
  engine::Ref<engine::render::SpriteRenderer> sprCritical;
  engine::Ref<engine::render::TextMesh> _txtMesh;
  // The own node (taken at the first use when empty) and the child that carries text and picture and hops.
  engine::Ref<engine::Transform> _transform;
  engine::Ref<engine::Transform> _root;
  // The hop-and-fade sequence: built at the first use and restarted at every later one, so a reused number
  // allocates no tweens. It replays the first use's hop (side, offset and height).
  engine::tween::Sequence _seq;

  // Shows damage with the colour (all zero: the template's), the kind text ("CRIT" and "KILL" have their
  // own layouts, anything else is written in front of the number), the font size, a text shown instead of
  // everything when not empty, and the hop side (0: random, else |offset| × direction). The caller took
  // the object from the pool and placed it.
  void ActDamage(int64_t damage, engine::Color color, std::string_view damageStr, int32_t fontSize,
                 std::string_view text, int32_t direction);

  // Whether this number is running and counted in MNGame::_damageTextCnt.
  bool counted() const { return counted_; }

  // The template: the number on the root, the hop node "Root" under it with the text "Text" and the
  // hidden critical picture "CriticalSpr".
  static void Build(engine::SceneObject& root);
  // Registers the template under kPoolKey.
  static void RegisterPrefab();

 protected:
  bool WantsFrameCalls() const override { return false; }

 private:
  void BuildSequence(float offset);
  // The end of one run: uncounted and back to the pool.
  void End();

  // Counted once per run, so a number restarted before it ended never raises the count twice.
  bool counted_ = false;
};
