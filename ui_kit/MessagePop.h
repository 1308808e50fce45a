#pragma once
// The message box: title, message, up to two buttons with actions, and a close button when closable.
// A caption that is nullopt hides its button; an empty caption shows it with an empty label.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "ui_kit/UEPopup.h"

namespace engine::ui {
class Text;
}

class MessagePop : public UEPopup {
 public:
  using DelOnClickButton = std::function<void()>;
  using Caption = std::optional<std::string>;
  static constexpr std::string_view kPath = "Prefabs/UI/Popups/MessagePop";

  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> messageText;
  engine::Ref<engine::ui::Text> button1Text;
  engine::Ref<engine::ui::Text> button2Text;
  engine::Ref<engine::SceneObject> button1Object;
  engine::Ref<engine::SceneObject> button2Object;
  engine::Ref<engine::SceneObject> clostBtnObj;
  DelOnClickButton onClickButton1Callback;
  DelOnClickButton onClickButton2Callback;

  // Null when the template is missing.
  static MessagePop* ShowPop(const std::string& title, const std::string& msg, Caption leftBtnText,
                             DelOnClickButton leftBtnCallback, Caption rightBtnText,
                             DelOnClickButton rightBtnCallback, bool canClose);

  using UEPopup::Hide;
  using UEPopup::Show;
  void Show(const std::string& title, const std::string& msg, Caption button1Text_, DelOnClickButton button1Callback,
            Caption button2Text_, DelOnClickButton button2Callback, bool canClose);
  void Hide();
  void OnClickButton1();
  void OnClickButton2();
};
