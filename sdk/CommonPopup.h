#pragma once
// The SDK's message box: a title, a description and either one confirm button or a no / yes pair. A tap
// reports to the callback, then the box hides and destroys itself.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class CanvasScaler;
class Text;
}  // namespace engine::ui

namespace Zandrel {

class CommonPopup : public engine::Component {
 public:
  enum class ButtonType : int32_t { Confirm = 0, NoOrYes = 1 };

  // The button captions of one showing.
  struct ButtonInfo {
    ButtonType _buttonType = ButtonType::Confirm;
    std::string _confirm;
    std::string _no;
    std::string _yes;
  };

  engine::Ref<engine::ui::CanvasScaler> _canvasScaler;
  engine::Ref<engine::ui::Text> _txtTitle;
  engine::Ref<engine::ui::Text> _txtDesc;
  engine::Ref<engine::ui::Text> _txtConfirm;
  engine::Ref<engine::ui::Text> _txtYes;
  engine::Ref<engine::ui::Text> _txtNo;
  engine::Ref<engine::ui::Button> _btnConfirm;
  engine::Ref<engine::ui::Button> _btnYes;
  engine::Ref<engine::ui::Button> _btnNo;
  std::function<void(bool)> _closeCallback;

  // The box's standard layout under parent (a root object when null), inactive until Show:
  // "CommonPopup" > TxtTitle, TxtDesc, BtnConfirm, BtnNo, BtnYes (each button with its caption "Text").
  static CommonPopup* Create(engine::SceneObject* parent = nullptr);

  // Without a callback a tap just closes the box.
  void Show(const std::string& title, const std::string& desc, const ButtonInfo& buttonInfo,
            std::function<void(bool)> closeCallback);
  // Confirm and yes report true, no reports false.
  void OnClickConfirm() { Close(true); }
  void OnClickYes() { Close(true); }
  void OnClickNo() { Close(false); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Close(bool result);
  bool closing_ = false;
};

}  // namespace Zandrel
