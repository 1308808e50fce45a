/*
 * Drives a set of alert panels picked by index and sharing one pending button callback.
 * SetActivePopup stores the callback and shows or hides a panel; the click handlers then run it
 * and quit the game or close the panel.
 */
#include "online/PopupServerAleart.h"

#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "framework/LanguageManager.h"

using engine::SceneObject;

void PopupServerAleart::Start() {
  if (auto language = LanguageManager::Instance()) {
    language->SetText(_txtItemConvertDesc.get(), language->GetItemSettlementText());
    language->SetText(convertSellBtnText.get(), language->GetConfirmText());
    language->SetText(duplicatedDeviceMsgText.get(), language->GetDuplicatedDeviceText());
    language->SetText(duplicatedDeviceBtnText.get(), language->GetConfirmText());
  } else {
    Debug::LogWarning("PopupServerAleart: no language manager for the labels");
  }
  ins = this;
  // Hides every panel, so one shown before Start has run would vanish again.
  for (const auto& panel : _goPopup) {
    if (SceneObject* p = panel.get()) p->SetActive(false);
  }
}

engine::SceneObject* PopupServerAleart::PanelAt(int32_t idx) const {
  if (idx < 0 || static_cast<size_t>(idx) >= _goPopup.size() || !_goPopup[static_cast<size_t>(idx)]) {
    Debug::LogError("PopupServerAleart: no panel " + std::to_string(idx));
    return nullptr;
  }
  return _goPopup[static_cast<size_t>(idx)].get();
}

void PopupServerAleart::SetActivePopup(int32_t idx, bool active, std::function<void()> btnCallBack) {
  // Replaced on every call, even when hiding or when the index has no panel, so an earlier
  // callback still waiting is dropped.
  _btnCallBack = std::move(btnCallBack);
  SceneObject* panel = PanelAt(idx);
  if (!panel) return;
  if (active) {
    panel->SetActive(true);
    if (idx == kDuplicatedDevice) {
      // This alert halts the game behind it: tweens and routines end and time stands still. Hiding
      // the panel does not undo this.
      engine::tween::KillAll();
      StopAllRoutines();
      engine::Time::SetTimeScale(0.0f);
    }
  }
  panel->SetActive(active);
}

void PopupServerAleart::RunCallBack() {
  // Emptied before the call, so a second click finds nothing and the callback may store a new one.
  if (auto callBack = std::exchange(_btnCallBack, nullptr)) callBack();
}

void PopupServerAleart::OnClickBtn() {
  RunCallBack();
  engine::Application::Quit();
}

void PopupServerAleart::OnClickConvert() {
  RunCallBack();
  if (SceneObject* panel = PanelAt(kItemConvert)) panel->SetActive(false);
}

void PopupServerAleart::BtnCallBack() { RunCallBack(); }
