#pragma once
// The sell-all options of the item list: one check box per item grade, kept in the plain preferences
// ("EQ_ALL_SELL_CHECK_BOX" + grade, 1 = set; anything else or no key = not set).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {
class Button;
}

class PopupEqAllSell : public engine::Component {
 public:
  // The options show grades 0..4.
  static constexpr int32_t kBoxCount = 5;

  // The check mark of each grade, from grade 0.
  std::vector<engine::Ref<engine::SceneObject>> _goCheckList;
  // The sell button; the item list wires it to its sell-all.
  engine::Ref<engine::ui::Button> _btnAllSell;

  static std::string CheckBoxKey(int32_t grade) { return "EQ_ALL_SELL_CHECK_BOX" + std::to_string(grade); }
  // The sell-all box of a grade: set when its preference holds 1.
  static bool IsChecked(int32_t grade);

  // Box g flips: 0 when it held 1, else 1 (a missing key too); its mark follows.
  void OnClickCheckBox(int32_t grade);

 protected:
  void OnEnable() override;
  bool WantsFrameCalls() const override { return false; }
};
