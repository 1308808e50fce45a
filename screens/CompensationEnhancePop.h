#pragma once
// The one-time notice of the ultra grades a legacy account's conversion took back: a row per refunded
// item (before, after, the jewels paid for it) and the total. The jewels came with the conversion; the
// notice only tells. Its first showing marks the refund record as shown and uploads that mark, also when
// there is nothing to list (then it hides at once).
//
//   CompensationEnhancePop::ShowPop();  // two rows of x300 and x200 → total "x500"
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui_kit/UEPopup.h"

namespace engine {
class RectTransform;
struct Prefab;
}  // namespace engine
namespace engine::ui {
class ScrollRect;
class Text;
}  // namespace engine::ui

class CompensationEnhancePop : public UEPopup {
 public:
  static constexpr std::string_view kPath = "Prefabs/UI/Popups/CompensationEnhancePop";

  engine::Ref<engine::ui::ScrollRect> scrollView;
  engine::Ref<engine::RectTransform> scrollContent;
  // The row template (a CompensationEnhanceCell).
  const engine::Prefab* cellPrefab = nullptr;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> descText;
  engine::Ref<engine::ui::Text> totalJewelText;

  // A new notice over the player's refund record; null (logged) without the template, the player data
  // or the record. The caller keeps no reference.
  static CompensationEnhancePop* ShowPop();

  using UEPopup::Show;
  // Opens in 0.2 s with the scale animation and lists the record's rows.
  void Show();

  // The template: the frame with "Body/titleText", "Body/descText", "Body/scrollView" (its content
  // "Content"), "Body/totalJewelText" and "Body/BtnClose".
  static void Build(engine::SceneObject& root);
  // Registers the notice and its row under their paths.
  static void RegisterPrefab();

 private:
  // Marks the record shown and uploads exactly that mark.
  static void MarkShown();
};
