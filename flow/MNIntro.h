#pragma once
// A second, simpler intro controller: a loading bar with step texts, the outside-service SDKs and a
// provider sign-in, an update panel and a maintenance panel. It stops the game clock when it starts;
// only the update panel's close sets it running again. It checks no versions, downloads nothing and
// never leaves its scene; the shipped intro scene runs IntroUI instead.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneObject;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
class PopupQuestion;

class MNIntro : public engine::Component {
 public:
  // Set at creation; null while the shipped intro runs.
  static inline engine::Ref<MNIntro> ins;

  // ---- Scene references
  // The update panel; its confirm is OnClickUpdate.
  engine::Ref<PopupQuestion> _popupUpdateCheck;
  // The maintenance panel; its confirm is OnClickQuit.
  engine::Ref<PopupQuestion> _popupInspected;
  // The update panel's cancel button, hidden when the panel opens.
  engine::Ref<engine::SceneObject> _goUpdateCancelBtn;
  // The canvas that holds the update panel.
  engine::Ref<engine::SceneObject> _goUpdateCanvas;
  // The bar and its step text; either may be absent.
  engine::Ref<engine::ui::Slider> _loadingBar;
  engine::Ref<engine::ui::Text> _txtLoading;
  engine::Ref<engine::ui::Text> _txtUid;  // written by nothing

  bool _isLoaded = false;  // written by nothing
  // The sign-in failed.
  bool _loginFail = false;
  // Steps of the bar.
  int32_t _maxLoadingCnt = 4;
  // The next step to show.
  int32_t _loadingStep = 0;

  // One frame, a bar step, the provider sign-in.
  engine::Routine InitLogin();
  // One frame, a bar step.
  engine::Routine WaitVersionCheck();
  // Shows the current step ("loading_" + step, bar at step / _maxLoadingCnt) and advances it.
  void NextLoading();
  // The sign-in's answer; a failure is noted and the bar advances all the same.
  void OnCompleteSign(bool success);
  // Opens the update panel without its cancel button.
  void ShowUpdatePopup();
  void VersionCheck() {}
  // Sets the game clock running again.
  void OnClickCloseUpdatePopup();
  void OnClickQuit();
  // The app's store page, then quit.
  void OnClickUpdate();

 protected:
  // Kept across scene loads; publishes ins and wires the two panels' confirms.
  void Awake() override;
  // Stops the game clock, starts the sign-in and the SDKs.
  void Start() override;
};
