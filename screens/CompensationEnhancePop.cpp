/*
 * Shows the refund record as a list of before and after items with a jewel total. ShowPop needs a
 * record and creates the popup; Show walks the record's three parallel lists, adds a row for each
 * complete entry, marks the record shown and then sets the texts and the scroll position. It reads
 * the amounts but grants nothing. The popup and its row are both looked up by path, under which
 * RegisterPrefab puts them.
 */
#include "screens/CompensationEnhancePop.h"

#include <cstdint>
#include <memory>
#include <string>

#include "data/player/CompensationEnhanceData.h"
#include "data/player/DataType.h"
#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/IndexGuard.h"
#include "framework/LanguageID.h"
#include "framework/LanguageManager.h"
#include "framework/Run.h"
#include "screens/CompensationEnhanceCell.h"
#include "screens/ScreenBuild.h"
#include "ui_kit/StockPopups.h"

namespace {

constexpr float kScrollTopDelay = 0.05f;

// Null both without player data and without a record, so callers test one pointer. The player data
// keeps the ownership.
CompensationEnhanceData* Record() {
  MNData* data = MNData::ins.get();
  return data ? data->CompensatioEnhanceData.get() : nullptr;
}

// The working copy of a saved item, or null (logged) when this build has no row for its id: a row
// that cannot be drawn is left out rather than shown as some other item.
std::shared_ptr<SSItemData> Imported(const ItemData& saved, size_t row) {
  auto spec = SpecDataManager::Instance();
  if (!spec || !spec->GetSpecItemData(saved._itemIdx)) {
    Debug::LogWarning("CompensationEnhancePop: row " + std::to_string(row) + " names item " +
                      std::to_string(saved._itemIdx) + ", which this build has no row for; left out");
    return nullptr;
  }
  // A fresh object for each cell; the saved record itself is left unchanged.
  auto item = std::make_shared<SSItemData>();
  item->Import(saved);
  return item;
}

}  // namespace

CompensationEnhancePop* CompensationEnhancePop::ShowPop() {
  if (!Record()) {
    Debug::LogWarning("CompensationEnhancePop: no refund record to show");
    return nullptr;
  }
  auto* pop = GetInstantiateComponent<CompensationEnhancePop>(kPath);
  if (!pop) return nullptr;
  pop->Show();
  return pop;
}

void CompensationEnhancePop::MarkShown() {
  MNData* data = MNData::ins.get();
  if (!data || !data->CompensatioEnhanceData) return;
  // Set before the save, so that the saved data already carries the mark.
  data->CompensatioEnhanceData->hasShow = true;
  data->SaveData(DataType::Compensation);
}

void CompensationEnhancePop::Show() {
  UEPopup::Show(DEFAULT_TWEEN_DURATION, true);
  CompensationEnhanceData* record = Record();
  // ai decides the number of rows, so a missing or empty ai means there is nothing to list,
  // whatever bi and jc hold.
  if (!record || !record->ai || record->ai->empty()) {
    MarkShown();
    Hide(DEFAULT_TWEEN_DURATION, true);
    return;
  }

  // Empty lists for a missing bi or jc. They are static so that the references below stay valid
  // without copying; the row lookups then find nothing and the rows are skipped.
  static const std::vector<ItemData> kNone;
  static const std::vector<int32_t> kNoJewels;
  const std::vector<ItemData>& after = *record->ai;
  const std::vector<ItemData>& before = record->bi ? *record->bi : kNone;
  const std::vector<int32_t>& jewels = record->jc ? *record->jc : kNoJewels;
  // Wider than the single amounts, because a sum of int32_t values can leave their range.
  int64_t total = 0;
  for (size_t i = 0; i < after.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    // Entries with the same index belong together. With three entries in ai but two in bi, index 2
    // has no partner and the row is skipped.
    const ItemData* was = kelvaris::IndexGuard::Row("refund before", before, index);
    const int32_t* paid = kelvaris::IndexGuard::Row("refund jewels", jewels, index);
    if (!was || !paid) continue;
    // Both items are made before the row is instantiated, so an entry that cannot be drawn leaves
    // no blank row behind and its jewels stay out of the total.
    std::shared_ptr<SSItemData> beforeItem = Imported(*was, i);
    std::shared_ptr<SSItemData> afterItem = Imported(after[i], i);
    if (!beforeItem || !afterItem) continue;
    engine::SceneObject* row = engine::Instantiate(cellPrefab, scrollContent ? scrollContent->gameObject() : nullptr);
    auto* cell = row ? row->GetComponent<CompensationEnhanceCell>() : nullptr;
    // Stops instead of going on, since the later rows would use the same template. The texts are
    // still set below, with the total of the rows made so far.
    if (!cell) {
      Debug::LogError("CompensationEnhancePop: no row template; the rows are not listed");
      break;
    }
    row->SetActive(true);
    cell->Init(beforeItem, afterItem, *paid);
    total += *paid;
  }

  MarkShown();
  if (auto language = LanguageManager::Instance()) {
    language->SetText(titleText.get(), LanguageID::local_401);
    language->SetText(descText.get(), LanguageID::local_402);
    language->SetText(totalJewelText.get(), "x" + std::to_string(total));
  } else {
    Debug::LogWarning("CompensationEnhancePop: no language manager for the texts");
  }
  engine::Ref<engine::ui::ScrollRect> scroll = scrollView;
  // The notice may be closed during the delay, so the callback holds a Ref and ends when the view
  // is gone.
  Run::After(kScrollTopDelay, [scroll] {
    engine::ui::ScrollRect* s = scroll.get();
    if (!s) return;
    // The rows' layout may not have run yet this frame; the top is the top of the laid-out list.
    if (engine::RectTransform* content = s->content.get()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    // Position 1 is the top of the list and 0 its bottom.
    s->SetVerticalNormalizedPosition(1.0f);
  });
}

void CompensationEnhancePop::Build(engine::SceneObject& root) {
  namespace s = kelvaris::screens;
  auto* pop = root.AddComponent<CompensationEnhancePop>();
  engine::SceneObject* body = BuildPopupFrame(root, *pop, true);
  body->rectTransform()->SetSizeDelta({800.0f, 1100.0f});
  body->AddComponent<engine::ui::Image>();
  pop->titleText = s::Label(body, "titleText", {0.0f, 480.0f}, {700.0f, 80.0f});
  pop->descText = s::Label(body, "descText", {0.0f, 380.0f}, {700.0f, 100.0f});

  engine::SceneObject* scroll = s::Node(body, "scrollView", {0.0f, -20.0f}, {720.0f, 640.0f});
  // The rows stack from the top of the view; the content grows with them.
  engine::SceneObject* content = engine::SceneObject::CreateUI("Content", scroll);
  engine::RectTransform* contentRect = content->rectTransform();
  // Anchors and pivot sit at the top centre, so the content grows downwards as rows are added and
  // the first row keeps its place.
  contentRect->SetAnchorMin({0.5f, 1.0f});
  contentRect->SetAnchorMax({0.5f, 1.0f});
  contentRect->SetPivot({0.5f, 1.0f});
  contentRect->SetSizeDelta({720.0f, 640.0f});
  auto* rows = content->AddComponent<engine::ui::VerticalLayoutGroup>();
  rows->spacing = 10.0f;
  rows->childForceExpandHeight = false;
  content->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
      engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  auto* list = scroll->AddComponent<engine::ui::ScrollRect>();
  list->content = content->rectTransform();
  list->viewport = scroll->rectTransform();
  list->horizontal = false;
  pop->scrollView = list;
  pop->scrollContent = content->rectTransform();
  pop->cellPrefab = engine::Resources::Load(CompensationEnhanceCell::kPath);

  pop->totalJewelText = s::Label(body, "totalJewelText", {0.0f, -400.0f}, {400.0f, 80.0f});
  auto* close = s::MakeButton(body, "BtnClose", {0.0f, -490.0f}, {300.0f, 90.0f}, "OK");
  // The button keeps a Ref rather than the raw pointer, so a click that arrives after the popup is
  // gone does nothing.
  engine::Ref<CompensationEnhancePop> self(pop);
  close->onClick.Add([self] {
    if (auto* p = self.get()) p->OnClickClose();
  });
}

void CompensationEnhancePop::RegisterPrefab() {
  // The row is registered first because Build of the notice looks it up by path.
  engine::Resources::Register(CompensationEnhanceCell::kPath, CompensationEnhanceCell::Build, true);
  engine::Resources::Register(std::string(kPath), Build, true);
}
