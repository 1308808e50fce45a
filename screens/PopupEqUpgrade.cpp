/*
 * Raises or resets the enhance grade of one owned item, paying and refunding in scrolls. Init
 * keeps a shared pointer to the item, and both click handlers change that item directly, then go
 * through Apply, which recomputes, saves and redraws in that order. RefreshUI draws the current
 * item beside a throwaway copy one grade higher, so the preview never touches the owned one. Build
 * creates the nodes and wires the buttons to these handlers.
 */
#include "screens/PopupEqUpgrade.h"

#include <string>
#include <utility>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/LanguageManager.h"
#include "framework/Util.h"
#include "screens/ItemPanelParts.h"
#include "screens/ItemStatLines.h"
#include "screens/ScreenBuild.h"
#include "screens/ScreenViews.h"
#include "screens/SlotItem.h"
#include "ui_kit/UIFade.h"

namespace {

constexpr int32_t kCap = kelvaris::Util::EQ_ENHANCE_UPGRADE_MAAX;

std::string Text(std::string_view key) { return kelvaris::screens::LocalText(key); }

using kelvaris::screens::Show;

// Stats follow the grade only through this call, so it must come after every change of
// enhanceGrade.
void Recompute(SSItemData& item) {
  if (auto spec = SpecDataManager::Instance()) {
    spec->ItemSetting(item, false, false);
  } else {
    Debug::LogError("PopupEqUpgrade: no spec tables; the item keeps its stats");
  }
}

}  // namespace

// Sums the costs of levels 0 to grade - 1: for grade 3 that is 5 + 10 + 15 = 30. Grade 0 gives 0.
int32_t PopupEqUpgrade::SpentScrolls(int32_t grade) {
  int32_t total = 0;
  for (int32_t g = 0; g < grade; ++g) total += kelvaris::Util::GetNeedScrollCnt(g);
  return total;
}

void PopupEqUpgrade::Init(std::shared_ptr<SSItemData> item) {
  UIFade::SetActiveFx(*gameObject(), true);
  _itemData = std::move(item);
  RefreshUI();
}

void PopupEqUpgrade::ShowItemInfo(SlotItem* cell, const std::shared_ptr<SSItemData>& item,
                                  std::span<const engine::Ref<engine::ui::Text>> texts) {
  // With no item, the cell and labels keep what they showed before.
  if (!item) return;
  if (cell) cell->Init(item, true);
  kelvaris::screens::WriteItemStatLines(*item, texts);
}

void PopupEqUpgrade::RefreshUI() {
  if (!_itemData) return;
  ShowItemInfo(_infoCell.get(), _itemData, _txtStatsList);
  const MNData* data = MNData::ins.get();
  const int32_t have = data ? data->GetEnhanceScroll() : 0;
  const int32_t grade = _itemData->enhanceGrade;
  const int32_t need = kelvaris::Util::GetNeedScrollCnt(grade);
  if (auto* label = _txtEnhanceBtn.get()) {
    const std::string count = std::to_string(have);
    // The count turns red only when it is short of the cost: 49 of 50 is red, 50 of 50 is plain.
    label->SetText(Text("local_352") + (have < need ? "\n<color=red>" + count + "</color>/" : "\n" + count + "/") +
                   std::to_string(need));
  }
  // At the cap the button and the after column give way to the maximum label, and no preview is
  // computed.
  const bool below = grade < kCap;
  Show(_goUpgradeBtn, below);
  Show(_goAfterRoot, below);
  Show(_goMaxUpgrade, !below);
  if (below) {
    // A separate object is needed because Recompute writes into the item it is given.
    auto after = std::make_shared<SSItemData>();
    after->CopyFrom(*_itemData);
    after->enhanceGrade = grade + 1;
    Recompute(*after);
    ShowItemInfo(_infoCellAfter.get(), after, _txtStatsListAfter);
  }
  RefreshScrollOutUI();
}

void PopupEqUpgrade::RefreshScrollOutUI() {
  if (!_itemData) return;
  if (auto* label = _txtOutBtn.get()) {
    label->SetText(Text("local_353") + "\n+" + std::to_string(SpentScrolls(_itemData->enhanceGrade)));
  }
}

void PopupEqUpgrade::OnClickLevelUp() {
  MNData* data = MNData::ins.get();
  if (!data || !_itemData) return;
  const int32_t grade = _itemData->enhanceGrade;
  // The button is hidden at the cap; a tap that still arrives changes nothing.
  if (grade >= kCap) return;
  // The cost belongs to the grade being left: going from 9 to 10 costs 50.
  const int32_t need = kelvaris::Util::GetNeedScrollCnt(grade);
  // Checked before anything is spent, so a refused tap leaves scrolls and grade untouched.
  if (data->GetEnhanceScroll() < need) return;
  data->UseEnhanceScroll(need);
  _itemData->enhanceGrade = grade + 1;
  Apply();
}

void PopupEqUpgrade::OnClickScrollOut() {
  MNData* data = MNData::ins.get();
  if (!data || !_itemData || _itemData->enhanceGrade <= 0) return;
  // The refund is worked out from the grade, so it has to come before the reset; after it the sum
  // would be 0.
  data->AddEnhanceScroll(SpentScrolls(_itemData->enhanceGrade));
  _itemData->enhanceGrade = 0;
  Apply();
}

// Callers have already changed both the scroll count and the grade. Recomputing comes first so
// that the saves and the redraw work with stats that match the new grade.
void PopupEqUpgrade::Apply() {
  Recompute(*_itemData);
  // The scrolls live in the user record: both records go down in this frame, so a kill can neither
  // duplicate the scrolls taken out nor lose the ones spent.
  if (MNData* data = MNData::ins.get()) {
    data->SaveUserDataLocal();
    data->SaveUserItemDataLocal();
  }
  RefreshUI();
}

void PopupEqUpgrade::Close() {
  // The list is refilled with this item because its grade and stats may have changed while the
  // panel was open.
  kelvaris::screens::RefillEquipmentList(_itemData);
  UIFade::SetActiveFx(*gameObject(), false);
}

PopupEqUpgrade* PopupEqUpgrade::Build(engine::SceneObject& panel) {
  namespace s = kelvaris::screens;
  auto* popup = panel.AddComponent<PopupEqUpgrade>();
  popup->_infoCell = s::ItemCell(&panel, "_infoCell", {-250, 400});
  s::StatLabels(&panel, popup->_txtStatsList, {-250, 250}, 44, {440, 40});
  // The after cell and its labels hang under this node, so RefreshUI hides the whole column with
  // one call.
  engine::SceneObject* after = s::Node(&panel, "_goAfterRoot", {250, 0}, {480, 1000});
  popup->_goAfterRoot = after;
  popup->_infoCellAfter = s::ItemCell(after, "_infoCellAfter", {0, 400});
  s::StatLabels(after, popup->_txtStatsListAfter, {0, 250}, 44, {440, 40});
  popup->_goMaxUpgrade = s::Label(&panel, "_goMaxUpgrade", {250, 0}, {300, 80})->gameObject();

  // The button handlers hold this reference and test it at each click, so a click with no panel
  // behind it does nothing.
  engine::Ref<PopupEqUpgrade> self(popup);
  auto* upgrade = s::MakeButton(&panel, "_goUpgradeBtn", {250, -420}, {320, 120});
  upgrade->onClick.Add([self] {
    if (PopupEqUpgrade* p = self.get()) p->OnClickLevelUp();
  });
  popup->_goUpgradeBtn = upgrade->gameObject();
  popup->_txtEnhanceBtn = upgrade->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  auto* out = s::MakeButton(&panel, "_btnScrollOut", {-250, -420}, {320, 120});
  out->onClick.Add([self] {
    if (PopupEqUpgrade* p = self.get()) p->OnClickScrollOut();
  });
  popup->_txtOutBtn = out->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  auto* close = s::MakeButton(&panel, "_btnClose", {440, 500}, {100, 100}, "X");
  close->onClick.Add([self] {
    if (PopupEqUpgrade* p = self.get()) p->Close();
  });
  return popup;
}
