/*
 * Builds the dialogs hidden and connects them to the code that waits for their answer.
 * BuildSignInDialogs stores two lambdas in the converter; calling one shows its dialog and passes
 * the callback on, and a button press later leads to that callback. If the dialog has been
 * destroyed by then, the lambda logs a warning and runs the callback at once, so the conversion is
 * not left waiting. BuildGuestModePopup uses no hook: its popup decides for itself once it is
 * switched on.
 */
#include "online/SignInDialogs.h"

#include <functional>
#include <utility>

#include "data/player/UserDataConverter.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/SceneParts.h"
#include "online/CvsGuestModePopup.h"
#include "online/PopupAccountSelect.h"
#include "online/PopupServerAleart.h"

namespace kelvaris::online {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using kelvaris::scenes::MakeButton;
using kelvaris::scenes::MakeLabel;
using kelvaris::scenes::MakePanel;

// The click handler keeps a Ref and looks the owner up at each click, so a button that outlives
// its owner does nothing instead of calling through a dangling pointer.
template <class T>
engine::ui::Button* Bind(const char* name, SceneObject* parent, Vector2 position, T* owner, void (T::*action)(),
                         const char* caption = "") {
  engine::ui::Button* button = MakeButton(name, parent, position, caption);
  const Ref<T> ref(owner);
  button->onClick.Add([ref, action] {
    if (T* o = ref.get()) (o->*action)();
  });
  return button;
}

// Gives null when the button has no "Text" child or that child has no Text component.
engine::ui::Text* CaptionOf(engine::ui::Button* button) {
  SceneObject* text = button->gameObject()->FindChild("Text");
  return text ? text->GetComponent<engine::ui::Text>() : nullptr;
}

PopupAccountSelect* BuildAccountSelect(SceneObject* canvas) {
  SceneObject* panel = MakePanel("PopupAccountSelect", canvas, Vector2(800.0f, 500.0f));
  // Switched off before the component is added, so both labels are assigned before the popup can
  // first be shown.
  panel->SetActive(false);
  auto* popup = panel->AddComponent<PopupAccountSelect>();
  popup->_txtServerLv = MakeLabel("TxtServerLv", panel, Vector2(-200.0f, 60.0f));
  popup->_txtLocalLv = MakeLabel("TxtLocalLv", panel, Vector2(200.0f, 60.0f));
  Bind("BtnServer", panel, Vector2(-200.0f, -120.0f), popup, &PopupAccountSelect::OnClickServer, "Server");
  Bind("BtnLocal", panel, Vector2(200.0f, -120.0f), popup, &PopupAccountSelect::OnClickLocal, "Device");
  return popup;
}

PopupServerAleart* BuildServerAleart(SceneObject* canvas) {
  // The root stays active so the alert starts; its panels start hidden.
  SceneObject* root = SceneObject::CreateUI("PopupServerAleart", canvas);
  auto* alert = root->AddComponent<PopupServerAleart>();
  SceneObject* device = MakePanel("Popup0", root, Vector2(800.0f, 500.0f));
  alert->duplicatedDeviceMsgText = MakeLabel("TxtMsg", device, Vector2(0.0f, 80.0f));
  alert->duplicatedDeviceBtnText =
      CaptionOf(Bind("BtnOk", device, Vector2(0.0f, -150.0f), alert, &PopupServerAleart::OnClickBtn));
  SceneObject* convert = MakePanel("Popup1", root, Vector2(800.0f, 500.0f));
  alert->_txtItemConvertDesc = MakeLabel("TxtDesc", convert, Vector2(0.0f, 80.0f));
  alert->convertSellBtnText =
      CaptionOf(Bind("BtnConvert", convert, Vector2(0.0f, -150.0f), alert, &PopupServerAleart::OnClickConvert));
  // The order must match the constants passed to SetActivePopup: kItemConvert opens the second
  // entry, Popup1.
  alert->_goPopup = {device, convert};
  device->SetActive(false);
  convert->SetActive(false);
  return alert;
}

}  // namespace

void BuildSignInDialogs(SceneObject* canvas, UserDataConverter& converter) {
  const Ref<PopupAccountSelect> choice(BuildAccountSelect(canvas));
  const Ref<PopupServerAleart> alert(BuildServerAleart(canvas));
  converter.accountSelect = [choice](int32_t serverLevel, int32_t localLevel, std::function<void(int32_t)> answer) {
    if (PopupAccountSelect* popup = choice.get()) {
      popup->Init(serverLevel, localLevel, std::move(answer));
      return;
    }
    // As without a dialog: the device's records.
    Debug::LogWarning("BuildSignInDialogs: the account choice is gone; the device records are kept");
    // Calling an empty std::function throws, so a caller that passed no callback is let through
    // here.
    if (answer) answer(PopupAccountSelect::kLocal);
  };
  converter.saleNotice = [alert](std::function<void()> onButton) {
    if (PopupServerAleart* popup = alert.get()) {
      popup->SetActivePopup(PopupServerAleart::kItemConvert, true, std::move(onButton));
      return;
    }
    Debug::LogWarning("BuildSignInDialogs: the sale notice is gone; the conversion goes on");
    if (onButton) onButton();
  };
}

// The component sits on the root and the panel below it, so the popup can run its first frame
// while the panel is still hidden.
CvsGuestModePopup* BuildGuestModePopup(SceneObject* canvas) {
  SceneObject* root = SceneObject::CreateUI("CvsGuestModePopup", canvas);
  SceneObject* panel = MakePanel("Popup", root, Vector2(800.0f, 500.0f));
  panel->SetActive(false);
  // Bound before it wakes: its first frame decides.
  root->SetActive(false);
  auto* popup = root->AddComponent<CvsGuestModePopup>();
  popup->_goPopup = panel;
  Bind("BtnOk", panel, Vector2(0.0f, -150.0f), popup, &CvsGuestModePopup::OnClickBtn, "OK");
  // Must stay last: once the root is active the popup can run, and it needs _goPopup by then.
  root->SetActive(true);
  return popup;
}

}  // namespace kelvaris::online
