#pragma once
// Fills its label from a text row when it first runs: the text of `_key`, with `_parameter` as "{0}"
// when one is given. The label's font is left as the scene set it, and the text never refreshes by
// itself afterwards.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Text;
}

class LocalText : public engine::Component {
 public:
  // The label on the same object, taken when the component first runs.
  engine::Ref<engine::ui::Text> _target;
  std::string _key;
  std::string _parameter;

  // Fills the label again; without the manager or the label nothing happens.
  void RefreshText();

 protected:
  // With the manager registered the label fills at once; otherwise one frame later (and keeps the
  // scene's text when the manager is still missing then).
  void Start() override;

 private:
  engine::Routine FillNextFrame();
};
