/*
 * Runs the settings panel, whose switches and volumes live in the local preferences. Refresh draws
 * the whole panel from them and applies the frame rate and sound, so a switch only stores its new
 * value and calls Refresh. Saving the player data is the one slow action: a blocker covers the
 * lobby until the answer or a time-out arrives, and a cool-down follows a success. Build creates
 * the controls and ties them to the methods.
 */
#include "screens/PopupOption.h"

#include <string>

#include "data/player/DataType.h"
#include "data/player/MNData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/num/Num.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/CvsLoading.h"
#include "flow/MNTimer.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNRes.h"
#include "framework/MNSound.h"
#include "framework/Util.h"
#include "online/PopupPostBox.h"
#include "screens/PopupChangeNickname.h"
#include "screens/PopupUpdateNote.h"
#include "screens/ScreenBuild.h"
#include "screens/ScreenViews.h"
#include "sdk/CSMailSender.h"
#include "ui_kit/UIFade.h"

namespace {

constexpr const char* kBgm = "BGM";
constexpr const char* kEff = "EFF";
constexpr const char* kAutoSell = "EQ_AUTO_SELL";
constexpr const char* kLowMode = "LOW_MODE_SETTING";
constexpr const char* kSafeMode = "SAFE_MODE_SETTING";
constexpr const char* kCameraShake = "CAMERA_SHAKE";
constexpr int32_t kFullVolume = 100;

using kelvaris::screens::Show;

// Makes the sound system read the stored volumes again, so a value must be stored before this is
// called.
void ApplySound() {
  if (MNSound* sound = MNSound::ins.get()) sound->RefreshSoundCheck();
}

}  // namespace

void PopupOption::OnEnable() { Refresh(); }

void PopupOption::Refresh() {
  // A missing key reads as 0, which means off for low mode and auto-sell but on for safe mode and
  // camera shake. Hence the opposite comparisons below.
  const bool lowPower = LocalPrefsEx::getInt(kLowMode, 0) == 1;
  engine::Application::SetTargetFrameRate(lowPower ? kelvaris::Util::MIN_FPS : kelvaris::Util::MAX_FPS);
  Show(_goEqAutoSellCheck, LocalPrefsEx::getInt(kAutoSell, 0) == 1);
  Show(_goLowModeCheck, lowPower);
  Show(_goSafeModeCheck, LocalPrefsEx::getInt(kSafeMode, 0) == 0);
  Show(_goCameraShakeCheck, LocalPrefsEx::getInt(kCameraShake, 0) == 0);
  // Set without notifying, as drawing the stored volume would otherwise run the change handler and
  // store it again.
  if (auto* slider = _sldEff.get()) slider->SetValueWithoutNotify(static_cast<float>(LocalPrefsEx::getInt(kEff, kFullVolume)));
  if (auto* slider = _sldBgm.get()) slider->SetValueWithoutNotify(static_cast<float>(LocalPrefsEx::getInt(kBgm, kFullVolume)));
  ApplySound();
  MNData* data = MNData::ins.get();
  if (auto* line = _txtUidVersion.get()) {
    line->SetText("uid: " + std::to_string(data ? data->GetUid() : -1) + "  version: " + engine::Application::version());
  }
  // The player chose this name, so tags in it are escaped and show as plain text.
  if (auto* name = nickName.get(); name && data) name->SetText(engine::ui::Text::EscapeTags(data->GetNickName()));
}

void PopupOption::OnValueChangeBGM(float value) {
  // Kept as a whole number on the slider's scale of 0 to 100.
  LocalPrefsEx::setInt(kBgm, engine::num::ToInt32(value));
  ApplySound();
}

void PopupOption::OnValueChangeEFF(float value) {
  LocalPrefsEx::setInt(kEff, engine::num::ToInt32(value));
  ApplySound();
}

// Turns 0 into 1 and anything else into 0. On a fresh install the first tap therefore stores 1,
// which ticks auto-sell but unticks camera shake.
void PopupOption::Switch(const char* key) {
  LocalPrefsEx::setInt(key, LocalPrefsEx::getInt(key, 0) == 0 ? 1 : 0);
  Refresh();
}

void PopupOption::OnClickEqAutoSell() { Switch(kAutoSell); }
void PopupOption::OnClickLowQualityMode() { Switch(kLowMode); }
void PopupOption::OnClickSafeMode() { Switch(kSafeMode); }
void PopupOption::OnClickCameraShake() { Switch(kCameraShake); }

void PopupOption::OnClickSafeModeForce() {
  if (MNTimer* timer = MNTimer::ins.get()) {
    timer->OnSafeMode();
  } else {
    Debug::LogWarning("PopupOption: no timer to start power saving");
  }
}

// Carries the object's instance id, so ending the time-out of one panel leaves another's running.
std::string PopupOption::SaveTimeOutId() const { return "SAVE_DELAY_" + std::to_string(gameObject()->GetInstanceID()); }

// Two flags guard the button: _click is set while an answer is awaited and ignores taps silently,
// _save is set during the cool-down and answers them with a message.
void PopupOption::OnClickSave() {
  if (_click) return;
  if (_save) {
    kelvaris::screens::FloatText("local_305");
    return;
  }
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogError("PopupOption: no player data to save");
    return;
  }
  // The blocker and the flag go up before the request, so an answer that comes at once finds them
  // set and can clear them.
  CvsLoading::SetActive(true);
  _click = true;
  engine::Ref<PopupOption> self(this);
  // A save that never answers must not keep the lobby behind the blocker: the time-out drops it too.
  engine::tween::NewSequence()
      .InsertCallback(kSaveTimeOut,
                      [self] {
                        if (PopupOption* p = self.get()) {
                          p->_save = false;
                          p->_click = false;
                        }
                        CvsLoading::SetActive(false);
                        kelvaris::screens::FloatText("local_304");
                      })
      .SetId(SaveTimeOutId());
  data->SaveData(DataType::All, [self](bool ok) {
    if (PopupOption* p = self.get()) {
      p->OnSaveAnswer(ok);
    } else {
      // The panel may be gone by now, but the blocker covers the lobby and still has to go.
      CvsLoading::SetActive(false);
    }
  });
}

void PopupOption::OnSaveAnswer(bool ok) {
  CvsLoading::SetActive(false);
  // Without this the time-out would still fire and report a failure for a save that was answered.
  engine::tween::Kill(SaveTimeOutId());
  _click = false;
  if (ok) {
    kelvaris::screens::FloatText("local_306");
    MNRes* res = MNRes::ins.get();
    if (auto* image = _imgSaveBtn.get(); image && res) image->SetMaterial(res->_gray);
    // Starts the cool-down; the button stays grey until the sequence below ends. A failure skips
    // this, so the player can try again at once.
    _save = true;
    engine::Ref<PopupOption> self(this);
    engine::tween::NewSequence().InsertCallback(kSaveCoolDown, [self] {
      if (PopupOption* p = self.get()) {
        if (auto* image = p->_imgSaveBtn.get()) image->SetMaterial(nullptr);
        p->_save = false;
      }
    });
  } else {
    kelvaris::screens::FloatText("local_304");
    _save = false;
  }
}

void PopupOption::OnClickChangeNickName() {
  PopupChangeNickname* dialog = popupChangeName.get();
  if (!dialog) return;
  engine::Ref<PopupOption> self(this);
  dialog->Show([self](bool changed) {
    PopupOption* p = self.get();
    MNData* data = MNData::ins.get();
    // The label changes only after a confirmed change, and only if the panel and the data still
    // exist.
    if (!changed || !p || !data) return;
    if (auto* name = p->nickName.get()) name->SetText(engine::ui::Text::EscapeTags(data->GetNickName()));
  });
}

void PopupOption::OnClickPostBox() {
  if (PopupPostBox* box = popupPostBox.get()) box->Show();
}

void PopupOption::OnClickUpateNote() {
  if (PopupUpdateNote* notes = popupUpateNote.get()) notes->Show();
}

void PopupOption::SendCSMail() {
  const MNData* data = MNData::ins.get();
  // Without player data the mail goes out with the id -1, the same value the version line shows.
  CSMailSender::SendCSMail(data ? data->GetUid() : -1);
}

// Adds the panel's component and its controls under the given object and returns the component.
PopupOption* PopupOption::Build(engine::SceneObject& panel) {
  namespace s = kelvaris::screens;
  auto* option = panel.AddComponent<PopupOption>();
  engine::Ref<PopupOption> self(option);
  // Handlers hold a checked reference instead of a raw pointer, so a tap after the component is
  // gone does nothing.
  auto bind = [self](engine::ui::Button* button, void (PopupOption::*action)()) {
    button->onClick.Add([self, action] {
      if (PopupOption* p = self.get()) (p->*action)();
    });
    return button;
  };
  auto slider = [&](std::string_view field, float y, void (PopupOption::*action)(float)) {
    engine::ui::Slider* bar = s::MakeSlider(&panel, field, {100, y}, {600, 60});
    // The range is set before the handler is attached, so adjusting it can't store a volume.
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(static_cast<float>(kFullVolume));
    bar->onValueChanged.Add([self, action](float v) {
      if (PopupOption* p = self.get()) (p->*action)(v);
    });
    return bar;
  };
  option->_sldBgm = slider("_sldBgm", 600, &PopupOption::OnValueChangeBGM);
  option->_sldEff = slider("_sldEff", 500, &PopupOption::OnValueChangeEFF);

  struct Switch {
    const char* button;
    engine::Ref<engine::SceneObject> PopupOption::*mark;
    void (PopupOption::*action)();
  };
  // Rows run from top to bottom in this order, 120 apart: 380, 260, 140 and 20.
  const Switch switches[] = {
      {"_btnEqAutoSell", &PopupOption::_goEqAutoSellCheck, &PopupOption::OnClickEqAutoSell},
      {"_btnLowMode", &PopupOption::_goLowModeCheck, &PopupOption::OnClickLowQualityMode},
      {"_btnSafeMode", &PopupOption::_goSafeModeCheck, &PopupOption::OnClickSafeMode},
      {"_btnCameraShake", &PopupOption::_goCameraShakeCheck, &PopupOption::OnClickCameraShake}};
  float y = 380;
  for (const Switch& sw : switches) {
    engine::ui::Button* button = bind(s::MakeButton(&panel, sw.button, {300, y}, {100, 100}), sw.action);
    option->*sw.mark = s::Icon(button->gameObject(), "_goCheck", {0, 0}, {70, 70})->gameObject();
    y -= 120;
  }
  bind(s::MakeButton(&panel, "_btnSafeModeForce", {-250, 380}, {300, 100}, "Power saving"), &PopupOption::OnClickSafeModeForce);
  engine::ui::Button* save = bind(s::MakeButton(&panel, "_btnSave", {-250, 260}, {300, 100}, "Save"), &PopupOption::OnClickSave);
  auto* image = save->gameObject()->GetComponent<engine::ui::Image>();
  // Reuses the button's own image if it has one, because this is the image that turns grey after a
  // save.
  option->_imgSaveBtn = image ? image : save->gameObject()->AddComponent<engine::ui::Image>();
  option->_txtUidVersion = s::Label(&panel, "_txtUidVersion", {0, -150}, {900, 50});
  option->nickName = s::Label(&panel, "nickName", {-100, -240}, {500, 60});
  bind(s::MakeButton(&panel, "_btnChangeNickName", {300, -240}, {220, 90}, "Change"), &PopupOption::OnClickChangeNickName);
  bind(s::MakeButton(&panel, "_btnPostBox", {-330, -380}, {200, 100}, "Post"), &PopupOption::OnClickPostBox);
  bind(s::MakeButton(&panel, "_btnUpdateNote", {-110, -380}, {200, 100}, "Notes"), &PopupOption::OnClickUpateNote);
  bind(s::MakeButton(&panel, "_btnCSMail", {110, -380}, {200, 100}, "Mail"), &PopupOption::SendCSMail);
  auto* close = s::MakeButton(&panel, "_btnClose", {420, 680}, {100, 100}, "X");
  close->onClick.Add([&panel] { UIFade::SetActiveFx(panel, false); });

  engine::SceneObject* dialog = s::Panel(&panel, "popupChangeName", {0, 0}, {800, 600});
  option->popupChangeName = PopupChangeNickname::Build(*dialog);
  // Hidden until the name change button shows it.
  dialog->SetActive(false);
  return option;
}
