#pragma once
// A developer's panel that lists an options object's operations as buttons: the options register
// (name, action) pairs, each becomes a button named and labelled after it, and a tap runs that action.
// Built only with the debug options (KELVARIS_DEBUG_OPTIONS).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Button;

class DebugPanel : public Component {
 public:
  // "DebugPanel" (a canvas) > "Options" > one button per option, under parent (a root when null).
  static DebugPanel* Create(SceneObject* parent = nullptr);

  // Adds the option's button below the others. An empty or repeated name or an empty action is refused
  // (false, logged).
  bool Add(std::string name, std::function<void()> action);
  // The option names in the order they were added.
  std::vector<std::string> Names() const;
  size_t Count() const { return options_.size(); }

  // Height of one button and the gap below it, in canvas units.
  static constexpr float kButtonWidth = 360.0f;
  static constexpr float kButtonHeight = 56.0f;
  static constexpr float kButtonGap = 8.0f;
  static constexpr int kSortingOrder = 30000;

 private:
  struct Option {
    std::string name;
    std::function<void()> action;
  };
  void Run(size_t index);

  Ref<SceneObject> list_;
  std::vector<Option> options_;
};

}  // namespace engine::ui
