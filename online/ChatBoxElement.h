#pragma once
// One row of the chat list: the own bubble or another player's (portrait, name with level, text).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclableScrollRect.h"

namespace engine {
class RectTransform;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class ChatBoxElement : public engine::Component, public engine::ui::ICell {
 public:
  engine::Ref<engine::ui::Image> portraitImage;
  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::ui::Text> myText;
  engine::Ref<engine::ui::Text> otherText;
  engine::Ref<engine::RectTransform> myRect;
  engine::Ref<engine::RectTransform> otherRect;
  std::vector<engine::Ref<engine::RectTransform>> layoutGroups;
  std::string chatterName;
  // Sprite names by hero index.
  std::vector<std::string> portraits;

  // Nickname and text come from other players: they are shown as typed, their tags inert.
  void SetContent(const std::string& sender, const std::string& text, bool mine, int32_t heroIdx, int32_t level,
                  const std::string& nickname);
  void OnClickCloseUser() {}

  // A row under parent with its bubbles, labels and portrait.
  static ChatBoxElement* Build(engine::SceneObject& parent);
};
