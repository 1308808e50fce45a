#pragma once
// A confirm panel inside a screen's canvas (not a loaded popup): its owner sets the action and
// opens it; the confirm button runs the action and closes the panel.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class PopupQuestion : public engine::Component {
 public:
  std::function<void()> OnClickConfirm;
  engine::Ref<engine::ui::Text> _txtTitle;
  engine::Ref<engine::ui::Text> _txtDesc;

  void OnClickBtn();

 protected:
  bool WantsFrameCalls() const override { return false; }
};
