#pragma once
// The wing-8 offer, shown after the first rebirth: the current hero previewed, and once bought wing 8
// equipped (the store grant owns it).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SkeletonGraphic;
}
namespace engine::ui {
class Text;
}

class PopupWingPack : public engine::Component {
 public:
  static constexpr int32_t kWing = 8;

  engine::Ref<engine::SkeletonGraphic> _wingPreview;
  engine::Ref<engine::ui::Text> _txtPrice;

  void OnClickBuy();
  // The pack's own part of the grant, with or without the panel: wing 8 equipped and saved, the rebirth
  // screen rebuilt when it exists. False (logged) without player data.
  static bool Grant();

 protected:
  void OnEnable() override;
  void Update() override;
};
