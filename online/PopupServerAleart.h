#pragma once
// The blocking alerts around the legacy conversion: panel 0 the duplicated-device alert (freezes the game
// until its button quits), panel 1 the item-conversion notice (its button continues the conversion).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {
class Text;
}

class PopupServerAleart : public engine::Component {
 public:
  static constexpr int32_t kDuplicatedDevice = 0;
  static constexpr int32_t kItemConvert = 1;

  static inline engine::Ref<PopupServerAleart> ins;

  std::vector<engine::Ref<engine::SceneObject>> _goPopup;
  std::function<void()> _btnCallBack;
  engine::Ref<engine::ui::Text> _txtItemConvertDesc;
  engine::Ref<engine::ui::Text> convertSellBtnText;
  engine::Ref<engine::ui::Text> duplicatedDeviceMsgText;
  engine::Ref<engine::ui::Text> duplicatedDeviceBtnText;

  // Keeps btnCallBack (also when hiding) and shows or hides panel idx; showing panel 0 kills every
  // tween, stops this popup's routines and stops game time.
  void SetActivePopup(int32_t idx, bool active, std::function<void()> btnCallBack);
  // Panel 0's button: the step, then the app quits.
  void OnClickBtn();
  // Panel 1's button: the step, then panel 1 hides.
  void OnClickConvert();
  void BtnCallBack();

 protected:
  void Start() override;

 private:
  // The kept step, run at most once per showing.
  void RunCallBack();
  engine::SceneObject* PanelAt(int32_t idx) const;
};
