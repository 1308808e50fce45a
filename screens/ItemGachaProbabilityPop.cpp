/*
 * Turns the draw table's weights into percentages and writes one per grade label of a popup. Show
 * first sums the tickets of the rows that count, then divides each grade's own tickets by that
 * sum, so the choice on set items governs both the divisor and the labels written. Build creates
 * the labels in the order Show indexes them. RegisterPrefab ties Build to kPath, the path under
 * which ShowPop asks for its copy.
 */
#include "screens/ItemGachaProbabilityPop.h"

#include <cstdint>
#include <string>

#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanguageID.h"
#include "framework/LanguageManager.h"
#include "screens/ScreenBuild.h"
#include "ui_kit/StockPopups.h"

namespace {

constexpr int32_t kSetItemGrade = SpecDataManager::kSetItemGrade;
// With the set-item grade at 5 and the first grade at 2 this is 5 - 2 + 1 = 4 rows, the set-item
// row included.
constexpr int kRows = kSetItemGrade - ItemGachaProbabilityPop::kFirstGrade + 1;

// A row's weight as the draw counts it: a weight below 1 gives no tickets.
int64_t Tickets(int32_t rarity) { return rarity > 0 ? rarity : 0; }

}  // namespace

ItemGachaProbabilityPop* ItemGachaProbabilityPop::ShowPop(bool includeSetItem) {
  auto* pop = GetInstantiateComponent<ItemGachaProbabilityPop>(kPath);
  if (!pop) return nullptr;
  pop->Show(includeSetItem);
  return pop;
}

void ItemGachaProbabilityPop::Show(bool includeSetItem) {
  UEPopup::Show(DEFAULT_TWEEN_DURATION, true);
  auto language = LanguageManager::Instance();
  if (language) {
    language->SetText(titleText.get(), LanguageID::local_412);
  } else {
    Debug::LogWarning("ItemGachaProbabilityPop: no language manager for the title");
  }
  if (auto* root = setItemRoot.get()) root->SetActive(includeSetItem);

  auto spec = SpecDataManager::Instance();
  if (!spec) {
    Debug::LogError("ItemGachaProbabilityPop: no spec tables; the odds are not written");
    return;
  }
  const auto& rows = spec->GachaItem();
  // Set items must leave the divisor too, or the visible odds would not add up to 100%: weights
  // 60/30/10/5 divide by 100 without them and by 105 with them.
  auto counted = [&](const SpecGachaItemMetaData& row) { return includeSetItem || row.grade < kSetItemGrade; };
  int64_t sum = 0;
  for (const auto& row : rows) {
    if (row && counted(*row)) sum += Tickets(row->rarity);
  }
  // Keeps the division below from dividing by zero; the labels keep the text they had.
  if (sum == 0) {
    Debug::LogError("ItemGachaProbabilityPop: the draw table has no weight; the odds are not written");
    return;
  }
  for (size_t k = 0; k < gradeText.size(); ++k) {
    const int32_t grade = static_cast<int32_t>(k) + kFirstGrade;
    if (!includeSetItem && grade >= kSetItemGrade) continue;
    // Every row of the grade: the odds the draw really gives.
    bool found = false;
    int64_t weight = 0;
    for (const auto& row : rows) {
      if (!row || row->grade != grade) continue;
      // Set even when the row gives no tickets, so such a grade reads 0.00% instead of keeping its
      // old text.
      found = true;
      weight += Tickets(row->rarity);
    }
    auto* label = gradeText[k].get();
    if (!found || !label) continue;
    label->SetText(engine::text::Format("{0:0.00}%", static_cast<double>(weight) / static_cast<double>(sum) * 100.0));
  }
}

void ItemGachaProbabilityPop::Build(engine::SceneObject& root) {
  namespace s = kelvaris::screens;
  auto* pop = root.AddComponent<ItemGachaProbabilityPop>();
  engine::SceneObject* body = BuildPopupFrame(root, *pop, true);
  body->rectTransform()->SetSizeDelta({800.0f, 700.0f});
  body->AddComponent<engine::ui::Image>();
  pop->titleText = s::Label(body, "Title", {0.0f, 280.0f}, {700.0f, 80.0f});
  // Appending from the lowest grade up makes index k stand for grade k + kFirstGrade, as Show
  // expects. The rows sit at y 150, 50, -50 and -150.
  for (int k = 0; k < kRows; ++k) {
    const int grade = k + kFirstGrade;
    const std::string name = grade == kSetItemGrade ? "setItemRoot" : "Grade" + std::to_string(grade);
    engine::SceneObject* row = s::Node(body, name, {0.0f, 150.0f - 100.0f * static_cast<float>(k)}, {700.0f, 80.0f});
    if (grade == kSetItemGrade) pop->setItemRoot = row;
    pop->gradeText.emplace_back(s::Label(row, "Odds", {150.0f, 0.0f}, {300.0f, 80.0f}));
  }
  auto* close = s::MakeButton(body, "BtnClose", {360.0f, 310.0f}, {80.0f, 80.0f}, "X");
  // The handler holds a Ref, not the bare pointer, so a click that arrives after the popup is
  // destroyed finds null and does nothing.
  engine::Ref<ItemGachaProbabilityPop> self(pop);
  close->onClick.Add([self] {
    if (auto* p = self.get()) p->OnClickClose();
  });
}

void ItemGachaProbabilityPop::RegisterPrefab() { engine::Resources::Register(std::string(kPath), Build, true); }
