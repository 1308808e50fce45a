#pragma once
// The hero-8 offer: the store grant owns and equips hero 8; a success closes the panel.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class PopupNata : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> _txtPrice;

  void OnClickBuy();

 protected:
  void Update() override;
};
