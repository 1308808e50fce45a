#pragma once
// One daily free ad slot of the shop: the watch button while the slot is free today, else the time left
// until the UTC day ends.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class CellShopFree : public engine::Component {
 public:
  engine::render::SpritePtr _sprBgOn;
  engine::render::SpritePtr _sprBgOff;
  engine::Ref<engine::SceneObject> _goPriceBtn;
  engine::Ref<engine::SceneObject> _goTimeBtn;
  engine::Ref<engine::ui::Image> _imgBg;
  engine::Ref<engine::ui::Text> _txtTime;
  // True while the slot is still free today.
  bool _enable = false;

  void SetEnable(bool enable);
  // While used: the countdown to the end of the UTC day, written only when its text changes.
  void RefreshTime();

 protected:
  void Update() override { RefreshTime(); }
};
