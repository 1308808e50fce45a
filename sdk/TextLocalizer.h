#pragma once
// Puts a built-in text on the label of its object at start.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace Zandrel {

class TextLocalizer : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> _target;
  // Set in the scene; an empty key leaves the label alone.
  std::string _key;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Zandrel
