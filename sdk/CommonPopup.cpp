/*
 * Builds a message box in code, fills it for a showing and turns the first tap into one answer.
 * Create lays out an inactive hierarchy and stores its parts in the popup's fields; Show activates
 * it and picks the buttons. The click handlers added in Awake all lead to Close, which reports,
 * hides and destroys the box, so each box serves for one answer.
 */
#include "sdk/CommonPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zandrel {

namespace {

engine::SceneObject* MakeRect(const char* name, engine::SceneObject* parent, engine::Vector2 size,
                              engine::Vector2 position) {
  engine::SceneObject* o = engine::SceneObject::CreateUI(name, parent);
  o->rectTransform()->SetSizeDelta(size);
  o->rectTransform()->SetAnchoredPosition(position);
  return o;
}

engine::ui::Text* MakeLabel(const char* name, engine::SceneObject* parent, engine::Vector2 size,
                            engine::Vector2 position) {
  auto* text = MakeRect(name, parent, size, position)->AddComponent<engine::ui::Text>();
  // Labels stay out of hit testing, so a caption lying over its button does not take the tap.
  text->SetRaycastTarget(false);
  return text;
}

// Returns the button and hands its label back through caption, which is overwritten on each call.
engine::ui::Button* MakeButton(const char* name, engine::SceneObject* parent, engine::Vector2 position,
                               engine::ui::Text*& caption) {
  engine::SceneObject* o = MakeRect(name, parent, {220.0f, 90.0f}, position);
  o->AddComponent<engine::ui::Image>();
  caption = MakeLabel("Text", o, {200.0f, 80.0f}, {});
  return o->AddComponent<engine::ui::Button>();
}

}  // namespace

CommonPopup* CommonPopup::Create(engine::SceneObject* parent) {
  engine::SceneObject* root = engine::SceneObject::CreateUI("CommonPopup", parent);
  // Built inactive: the fields are set before the creation step wires them.
  root->SetActive(false);
  root->AddComponent<engine::ui::Canvas>();
  auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
  engine::SceneObject* panel = MakeRect("Panel", root, {700.0f, 500.0f}, {});
  panel->AddComponent<engine::ui::Image>();
  auto* popup = root->AddComponent<CommonPopup>();
  popup->_canvasScaler = scaler;
  popup->_txtTitle = MakeLabel("TxtTitle", panel, {600.0f, 80.0f}, {0.0f, 180.0f});
  popup->_txtDesc = MakeLabel("TxtDesc", panel, {600.0f, 200.0f}, {0.0f, 30.0f});
  // One variable serves all three buttons, so each caption must be stored before the next
  // MakeButton call replaces it.
  engine::ui::Text* caption = nullptr;
  // Confirm shares the row with the pair: at 220 wide it spans -110 to 110, while No spans -260 to
  // -40 and Yes 40 to 260. The overlap does no harm because Show activates either Confirm or the
  // pair.
  popup->_btnConfirm = MakeButton("BtnConfirm", panel, {0.0f, -170.0f}, caption);
  popup->_txtConfirm = caption;
  popup->_btnNo = MakeButton("BtnNo", panel, {-150.0f, -170.0f}, caption);
  popup->_txtNo = caption;
  popup->_btnYes = MakeButton("BtnYes", panel, {150.0f, -170.0f}, caption);
  popup->_txtYes = caption;
  return popup;
}

void CommonPopup::Awake() {
  if (_btnConfirm) _btnConfirm->onClick.Add([this] { OnClickConfirm(); });
  if (_btnYes) _btnYes->onClick.Add([this] { OnClickYes(); });
  if (_btnNo) _btnNo->onClick.Add([this] { OnClickNo(); });
}

void CommonPopup::Start() {
  // A landscape screen keeps the height of the reference layout, a portrait one its width.
  if (_canvasScaler) {
    // 1920x1080 gives 1 and 1080x1920 gives 0; a square screen counts as portrait and also gives
    // 0.
    _canvasScaler->matchWidthOrHeight = engine::render::Screen::width() > engine::render::Screen::height() ? 1.0f : 0.0f;
  }
}

void CommonPopup::Show(const std::string& title, const std::string& desc, const ButtonInfo& buttonInfo,
                       std::function<void(bool)> closeCallback) {
  // Activating comes first: on a box fresh from Create this is what runs Awake and wires the
  // buttons.
  gameObject()->SetActive(true);
  // Showing again before a tap replaces the earlier callback without calling it.
  _closeCallback = std::move(closeCallback);
  if (_txtTitle) _txtTitle->SetText(title);
  if (_txtDesc) _txtDesc->SetText(desc);
  if (_txtConfirm) _txtConfirm->SetText(buttonInfo._confirm);
  if (_txtYes) _txtYes->SetText(buttonInfo._yes);
  if (_txtNo) _txtNo->SetText(buttonInfo._no);
  // Any type other than Confirm shows the no / yes pair.
  const bool single = buttonInfo._buttonType == ButtonType::Confirm;
  if (_btnConfirm) _btnConfirm->gameObject()->SetActive(single);
  if (_btnYes) _btnYes->gameObject()->SetActive(!single);
  if (_btnNo) _btnNo->gameObject()->SetActive(!single);
}

void CommonPopup::Close(bool result) {
  // A second tap in the frame before the destruction lands must not report twice.
  if (closing_) return;
  closing_ = true;
  // The callback is moved to a local and the field emptied before the call, so the running
  // function does not depend on the field. It runs while the box is still active; whatever it does
  // to this box, the lines below then hide and destroy it.
  std::function<void(bool)> callback = std::move(_closeCallback);
  _closeCallback = nullptr;
  if (callback) callback(result);
  // Hiding takes effect at once, whereas the destruction lands later in the frame.
  gameObject()->SetActive(false);
  engine::Object::Destroy(gameObject());
}

}  // namespace Zandrel
