#pragma once
// The one-time data warning: one frame after creation it shows (game time stopped) unless the device
// already confirmed it ("DATA_WARNING_POPUP" 1); either way kelvaris::Util::_dataPopupLoaded ends true.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

class CvsGuestModePopup : public engine::Component {
 public:
  static constexpr const char* kConfirmedKey = "DATA_WARNING_POPUP";

  engine::Ref<engine::SceneObject> _goPopup;

  // The confirm button: game time back, the confirmation stored, the warning gone.
  void OnClickBtn();

 protected:
  void Awake() override;

 private:
  engine::Routine CheckNextFrame();
};
