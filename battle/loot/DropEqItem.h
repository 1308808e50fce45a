#pragma once
// A kept equipment drop shown flying to the HUD's equipment button. The world variant (pool "DropEqItem")
// rests at the kill for 1.5 s showing the item's grade glow and outline, then hands over to a HUD variant
// (pool "UI_DropEqItem") at the same screen point, which flies to the button and lands there with an
// effect and a sound. The item itself was stored by the caller; the icon credits nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/loot/LootPiece.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class Transform;
namespace render {
class SpriteRenderer;
}
namespace ui {
class Image;
}
}  // namespace engine

struct SSItemData;

class DropEqItem : public engine::Component, public LootPiece {
 public:
  static constexpr const char* kWorldPoolName = "DropEqItem";
  static constexpr const char* kUiPoolName = "UI_DropEqItem";
  static constexpr float kWorldRest = 1.5f;
  static constexpr float kGlowDelay = 0.1f;

  // Template value: true for the HUD variant.
  bool _isUI = false;
  // Set at creation from _isUI: the own pool name, and the rest before the flight (HUD 0, world 1.5 s).
  std::string _objName;
  float _delay = 0.0f;
  // The item picture: HUD variant / world variant; either may be absent.
  engine::Ref<engine::ui::Image> _imgEqItem;
  engine::Ref<engine::render::SpriteRenderer> _sprRender;
  // The child holding picture and glows; kept upright every frame. May be absent.
  engine::Ref<engine::Transform> _tsRoot;
  // One grade glow and one grade outline per item grade (0..4, 5 for a set item), indexed by grade.
  std::vector<engine::Ref<engine::SceneObject>> _goFxGrade;
  std::vector<engine::Ref<engine::SceneObject>> _goFxGradeLine;

  // pos: where the HUD variant starts (the world variant stays where it was spawned and hands pos on).
  // A null item is refused (logged) and the piece goes back to its pool.
  void Init(engine::Vector3 pos, std::shared_ptr<SSItemData> item);
  // The landing, once per set-up: back to the pool; the HUD variant shows "Ui_CoinGoal" on the button and
  // plays the drop sound.
  void EndFx();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Cache();
  // Glow and outline of `grade` on, every other off; -1 turns all off.
  void ShowGrade(int32_t grade, bool glow, bool line);
  // The end of the rest: the HUD variant starts flying, the world variant hands over.
  void EndRest(engine::Vector3 pos, std::shared_ptr<SSItemData> item);

  std::string _timeOutId;
  // Set up and not landed yet.
  bool _live = false;
};
