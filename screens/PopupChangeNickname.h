#pragma once
// The nickname dialog of the options panel: checks the typed name on the device, asks the game server to
// store it, and only when the server accepts takes the price in jewels and keeps the name.
//
//   dialog->Show([](bool changed) { ... });  // changed: the server took the name and the jewels were paid
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/LanguageID.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

class PopupChangeNickname : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::ui::Text> changeBtnText;
  engine::Ref<engine::ui::Text> cancelBtnText;
  engine::Ref<engine::ui::InputField> nameIF;
  engine::Ref<engine::ui::Text> namText;
  int32_t jewelPrice = 500;
  std::function<void(bool)> completeCallback;

  // Remembers the action, opens the dialog with the current nickname in the field.
  void Show(std::function<void(bool)> onComplete);
  // The first device rule the typed name breaks shows its message; a name that passes goes to the server.
  void OnClickChange();
  void OnClickCancel();

  // The message of the first device rule that name breaks for a player with that many jewels and that
  // current name; none when the name may go to the server.
  std::optional<LanguageID> Refusal(std::string_view name, int32_t jewels, std::string_view current) const;

  // The dialog's tree on panel: "titleText", "namText", "nameIF", "priceText", "_btnChange" and
  // "_btnCancel" with their labels.
  static PopupChangeNickname* Build(engine::SceneObject& panel);

 protected:
  void Start() override;

 private:
  // One request at a time: a second tap while the server decides would pay twice for one name.
  bool asking_ = false;
};
