#pragma once
// The options panel of the lobby: the music and effect volumes, four switches (equipment auto-sell,
// low-power frame rate, idle power saving, camera shake), power saving at once, the manual cloud save
// with its time-out and cool-down, the user id and version, the nickname and its change dialog, and the
// doors to the post box, the patch notes and the support mail. Everything it sets is a plain
// preference int the rest of the game reads.
//
//   option->OnClickSave();  // blocker; a 5 s time-out; on success "local_306" and 10 s of cool-down
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PopupChangeNickname;
class PopupPostBox;
class PopupUpdateNote;

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class PopupOption : public engine::Component {
 public:
  static constexpr float kSaveTimeOut = 5.0f;
  static constexpr float kSaveCoolDown = 10.0f;

  engine::Ref<engine::ui::Slider> _sldBgm;
  engine::Ref<engine::ui::Slider> _sldEff;
  engine::Ref<engine::SceneObject> _goEqAutoSellCheck;
  engine::Ref<engine::SceneObject> _goLowModeCheck;
  engine::Ref<engine::SceneObject> _goSafeModeCheck;
  engine::Ref<engine::SceneObject> _goCameraShakeCheck;
  engine::Ref<engine::ui::Text> _txtUidVersion;
  engine::Ref<engine::ui::Text> nickName;
  // Grey while the cool-down runs.
  engine::Ref<engine::ui::Image> _imgSaveBtn;
  // The cool-down after a successful save is running.
  bool _save = false;
  // A save is in flight and its time-out has not fired.
  bool _click = false;
  engine::Ref<PopupChangeNickname> popupChangeName;
  engine::Ref<PopupUpdateNote> popupUpateNote;
  engine::Ref<PopupPostBox> popupPostBox;

  // Applies the frame-rate cap and redraws the marks, sliders, id line and nickname; applies the sound.
  void Refresh();
  void OnValueChangeBGM(float value);
  void OnValueChangeEFF(float value);
  void OnClickEqAutoSell();
  void OnClickLowQualityMode();
  void OnClickSafeMode();
  void OnClickCameraShake();
  void OnClickSafeModeForce();
  void OnClickSave();
  void OnClickChangeNickName();
  void OnClickPostBox();
  void OnClickUpateNote();
  void SendCSMail();

  // The id of the save's time-out.
  std::string SaveTimeOutId() const;

  // The panel's tree on panel, wired: "_sldBgm", "_sldEff", the four switches "_btnEqAutoSell",
  // "_btnLowMode", "_btnSafeMode", "_btnCameraShake" each with its mark, "_btnSafeModeForce", "_btnSave",
  // "_txtUidVersion", "nickName", "_btnChangeNickName", "_btnPostBox", "_btnUpdateNote", "_btnCSMail",
  // "_btnClose"; the nickname dialog "popupChangeName" above them.
  static PopupOption* Build(engine::SceneObject& panel);

 protected:
  void OnEnable() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void OnSaveAnswer(bool ok);
  // The switch's key from 0 (or missing) to 1, anything else to 0.
  void Switch(const char* key);
  // Raised by each answer; an answer of an earlier save leaves a newer save's time-out alone.
  int32_t saveRound_ = 0;
};
