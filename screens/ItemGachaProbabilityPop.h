#pragma once
// The popup that lists the odds of each grade in the equipment draw, from the draw table's weights:
// grades 2, 3 and 4, and with set items the set-item grade 5 in its own row.
//
//   ItemGachaProbabilityPop::ShowPop(true);  // weights 60/30/10/5 → 57.14%, 28.57%, 9.52%, 4.76%
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui_kit/UEPopup.h"

namespace engine::ui {
class Text;
}

class ItemGachaProbabilityPop : public UEPopup {
 public:
  static constexpr std::string_view kPath = "Prefabs/UI/Popups/ItemGachaProbabilityPop";
  // Text k of gradeText belongs to grade k + kFirstGrade.
  static constexpr int kFirstGrade = 2;

  engine::Ref<engine::ui::Text> titleText;
  std::vector<engine::Ref<engine::ui::Text>> gradeText;
  engine::Ref<engine::SceneObject> setItemRoot;

  // A new popup with the odds; null when the template is missing. The caller keeps no reference.
  static ItemGachaProbabilityPop* ShowPop(bool includeSetItem);

  using UEPopup::Show;
  // Opens with the scale animation and writes the odds ("{0:0.00}%"). Without set items only grades
  // 2..4 are written and the set-item row is hidden. A grade without a row keeps its text.
  void Show(bool includeSetItem);

  // The template: a canvas, the dark layer "Dark", the body "Body" with "Title", the rows "Grade2" ..
  // "Grade4" and "setItemRoot" (grade 5), each with its label "Odds", and "BtnClose".
  static void Build(engine::SceneObject& root);
  // Registers the template under kPath.
  static void RegisterPrefab();
};
