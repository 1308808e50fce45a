/*
 * Spends spare copies of an item on a roll that may raise the item's ultra grade. Init stores the
 * item and RefreshUI draws it beside a preview one grade higher, then rebuilds the material cells.
 * Taps on those cells fill _selectCell, which OnClickLevelUp consumes before it rolls, redraws and
 * saves. The cells are borrowed from a shared pool, so each redraw gives them back and empties the
 * selection. The cap and the material limit are read from the settings at each use, not kept in
 * the panel.
 */
#include "screens/PopupUltraEnhance.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "data/player/ConfigType.h"
#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/random/Random.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "framework/LanguageID.h"
#include "framework/LanguageManager.h"
#include "framework/MNObjectPool.h"
#include "framework/MNRes.h"
#include "screens/ItemPanelParts.h"
#include "screens/ItemStatLines.h"
#include "screens/ScreenBuild.h"
#include "screens/SlotItem.h"
#include "ui_kit/Duration.h"
#include "ui_kit/ToastPop.h"
#include "ui_kit/UIFade.h"

namespace {

constexpr LanguageID kChanceText = LanguageID::local_405;   // 800294, {0} = the chance
constexpr LanguageID kSucceeded = LanguageID::local_406;    // 800295
constexpr LanguageID kFailed = LanguageID::local_407;       // 800296
constexpr LanguageID kMaxedText = LanguageID::local_408;    // 800297
constexpr LanguageID kNoMaterial = LanguageID::local_409;   // 800298
constexpr LanguageID kMaxedToast = LanguageID::local_410;   // 800299

// Missing settings read 0: the cap and the material limit are the server's.
int32_t Config(ConfigType type) {
  const MNData* data = MNData::ins.get();
  return data ? data->GetIntConfig(type) : 0;
}

void Show(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.get()) o->SetActive(active);
}

void Toast(LanguageID id) { ToastPop::ShowPop(id, Duration::NORMAL); }

}  // namespace

void PopupUltraEnhance::Init(std::shared_ptr<SSItemData> item) {
  UIFade::SetActiveFx(*gameObject(), true);
  _itemData = std::move(item);
  RefreshUI();
}

void PopupUltraEnhance::ShowItemInfo(SlotItem* cell, const std::shared_ptr<SSItemData>& item,
                                     std::span<const engine::Ref<engine::ui::Text>> texts) {
  if (cell) cell->Init(item, true);
  if (item) {
    kelvaris::screens::WriteItemStatLines(*item, texts);
    return;
  }
  // The stat writer needs an item, so without one the labels are emptied here; otherwise they
  // would keep the previous item's lines.
  for (const auto& label : texts) {
    if (label) label->SetText({});
  }
}

void PopupUltraEnhance::RefreshUI() {
  if (!_itemData) return;
  ShowItemInfo(_infoCell.get(), _itemData, _txtStatsList);
  Show(_goAfterRoot, true);
  auto language = LanguageManager::Instance();
  const int32_t grade = _itemData->ultraEnhanceGrade;
  if (grade < Config(ConfigType::ultra_enhance_max)) {
    if (auto* label = probabilityText.get(); label && language) {
      label->SetText(engine::text::Format(language->GetText(kChanceText), Chance(grade)));
    }
    // The preview works on a copy, because ItemSetting writes the recomputed stats into the item
    // it is given. With grade 1 and a cap of 5, the owned item stays at 1 while the copy shows the
    // stats of grade 2.
    auto after = std::make_shared<SSItemData>();
    after->CopyFrom(*_itemData);
    after->ultraEnhanceGrade = grade + 1;
    if (auto spec = SpecDataManager::Instance()) spec->ItemSetting(*after, false, false);
    ShowItemInfo(_infoCellAfter.get(), after, _txtStatsListAfter);
  } else {
    if (auto* label = probabilityText.get(); label && language) label->SetText(language->GetText(kMaxedText));
    // At the cap there is no next grade, so the after side stays visible but is emptied.
    ShowItemInfo(_infoCellAfter.get(), nullptr, _txtStatsListAfter);
  }
  // The cells go first: rebuilding them empties the selection, and the button's look depends on
  // its size.
  RefreshCells();
  RefreshBtn();
}

void PopupUltraEnhance::ClearList() {
  MNObjectPool* pool = MNObjectPool::instance.get();
  for (const auto& cell : _cells) {
    if (cell && pool) pool->PushToPool(SlotItem::kPoolKey, cell->gameObject());
  }
  // Both lists refer to the same pooled cells, so they are emptied together; a leftover entry in
  // _selectCell could later point at a cell that shows another item.
  _cells.clear();
  _selectCell.clear();
}

void PopupUltraEnhance::RefreshCells() {
  ClearList();
  MNData* data = MNData::ins.get();
  MNObjectPool* pool = MNObjectPool::instance.get();
  if (data && _itemData) {
    for (const std::shared_ptr<SSItemData>& item : data->GetSameItemList(_itemData)) {
      // A copy worn in any preset is never offered up.
      if (item->IsEqCheck()) continue;
      engine::SceneObject* copy = pool ? pool->PopFromPool(SlotItem::kPoolKey, _tsCellRoot.get()) : nullptr;
      SlotItem* cell = copy ? copy->GetComponent<SlotItem>() : nullptr;
      if (!cell) {
        Debug::LogWarning("PopupUltraEnhance: no free item cell for the materials");
        // When the pool runs dry, the cells made so far stay and can still be chosen.
        break;
      }
      // A pooled object may still carry the position and scale of its last use, so both are reset
      // under the new parent.
      copy->transform()->SetLocalPosition(engine::Vector3{});
      copy->transform()->SetLocalScale(engine::Vector3::one());
      cell->Init(item, true);
      // The cell belongs to the pool and can outlive the panel, so its handler checks that the
      // panel still exists.
      engine::Ref<PopupUltraEnhance> self(this);
      cell->OnClickCell = [self](SlotItem* tapped) {
        if (PopupUltraEnhance* p = self.get()) p->OnClickCell(tapped);
      };
      _cells.emplace_back(cell);
    }
  }
  Show(_goNotItem, _cells.empty());
}

void PopupUltraEnhance::RefreshBtn() {
  auto* image = _imhEnhanceBtn.get();
  if (!image || !_itemData) return;
  // With a limit of 3, two chosen cells keep the button grey and the third clears it. With both
  // settings missing the count test passes at 0 >= 0, but no grade is below a cap of 0, so it
  // stays grey.
  const bool ready = static_cast<int32_t>(_selectCell.size()) >= Config(ConfigType::ultra_enhance_material_count) &&
                     _itemData->ultraEnhanceGrade < Config(ConfigType::ultra_enhance_max);
  MNRes* res = MNRes::ins.get();
  image->SetMaterial(ready || !res ? nullptr : res->_gray);
}

void PopupUltraEnhance::OnClickCell(SlotItem* cell) {
  if (!cell) return;
  // Cells are compared by identity, so two copies with equal stats remain separate choices.
  auto chosen = std::find_if(_selectCell.begin(), _selectCell.end(), [&](const auto& c) { return c.get() == cell; });
  if (chosen != _selectCell.end()) {
    _selectCell.erase(chosen);
    Show(cell->_goSelectIcon, false);
  } else {
    // The test for an empty list protects back() and pop_back() when the limit reads 0: the first
    // tap is then still accepted, and a tap on another cell replaces it.
    if (!_selectCell.empty() &&
        static_cast<int32_t>(_selectCell.size()) >= Config(ConfigType::ultra_enhance_material_count)) {
      if (SlotItem* latest = _selectCell.back().get()) Show(latest->_goSelectIcon, false);
      _selectCell.pop_back();
    }
    _selectCell.emplace_back(cell);
    Show(cell->_goSelectIcon, true);
  }
  RefreshBtn();
}

void PopupUltraEnhance::OnClickLevelUp() {
  MNData* data = MNData::ins.get();
  if (!data || !_itemData) return;
  const int32_t grade = _itemData->ultraEnhanceGrade;
  // The cap is checked before the materials, so chosen copies survive an attempt at the highest
  // grade.
  if (grade >= Config(ConfigType::ultra_enhance_max)) {
    Toast(kMaxedToast);
    return;
  }
  if (_selectCell.empty()) {
    Toast(kNoMaterial);
    return;
  }
  // The copies are removed before the roll, so success and failure cost the same. Any non-empty
  // selection will do, even one below the limit.
  for (const auto& cell : _selectCell) {
    if (cell && cell->GetItemData()) data->RemoveItem(cell->GetItemData());
  }
  _selectCell.clear();

  float roll = engine::Random::Default().Range(0.0f, 100.0f);
  // The draw includes 100; the attempt rolls below 100, so a chance of 100 never fails.
  if (roll >= 100.0f) roll = std::nextafter(100.0f, 0.0f);
  // Strictly below: at grade 1 the chance is 99.5, so a roll of 99.4 succeeds and 99.5 fails.
  if (roll < Chance(grade)) {
    // The grade has to be raised before ItemSetting, which computes the stats from it.
    _itemData->ultraEnhanceGrade = grade + 1;
    if (auto spec = SpecDataManager::Instance()) spec->ItemSetting(*_itemData, false, false);
    Toast(kSucceeded);
    if (engine::SceneObject* effect = successEffect.get()) {
      // Switched off and on again so that an effect still active from an earlier success starts
      // anew.
      effect->SetActive(false);
      effect->SetActive(true);
    }
  } else {
    Toast(kFailed);
  }
  // Rebuilding the cells also drops those whose items were just removed.
  RefreshUI();
  kelvaris::screens::RefillEquipmentList(nullptr);
  // Saved last and on both outcomes, so the device copy holds the removed materials together with
  // the grade they led to.
  data->SaveUserItemDataLocal();
}

void PopupUltraEnhance::Close() {
  kelvaris::screens::RefillEquipmentList(_itemData);
  UIFade::SetActiveFx(*gameObject(), false);
}

PopupUltraEnhance* PopupUltraEnhance::Build(engine::SceneObject& panel) {
  namespace s = kelvaris::screens;
  auto* popup = panel.AddComponent<PopupUltraEnhance>();
  popup->_infoCell = s::ItemCell(&panel, "_infoCell", {-400, 420});
  s::StatLabels(&panel, popup->_txtStatsList, {-150, 420}, 30, {300, 28});
  engine::SceneObject* after = s::Node(&panel, "_goAfterRoot", {250, 280}, {480, 480});
  popup->_goAfterRoot = after;
  popup->_infoCellAfter = s::ItemCell(after, "_infoCellAfter", {-150, 140});
  s::StatLabels(after, popup->_txtStatsListAfter, {80, 140}, 30, {300, 28});
  popup->probabilityText = s::Label(&panel, "probabilityText", {0, 0}, {900, 60});

  engine::SceneObject* cells = s::Node(&panel, "_tsCellRoot", {0, -220}, {960, 340});
  auto* grid = cells->AddComponent<engine::ui::GridLayoutGroup>();
  // Five cells with their gaps take 5 * 160 + 4 * 10 = 840 of the 960 width; a sixth would need
  // 1010. Two rows take 330 of the 340 height.
  grid->cellSize = {160, 160};
  grid->spacing = {10, 10};
  popup->_tsCellRoot = cells;
  popup->_goNotItem = s::Label(&panel, "_goNotItem", {0, -220}, {600, 60})->gameObject();
  popup->successEffect = s::Icon(&panel, "successEffect", {-400, 420}, {200, 200})->gameObject();
  // Stays off until the first successful attempt.
  popup->successEffect->SetActive(false);

  // The button handlers hold this reference instead of the raw pointer and do nothing once the
  // popup is gone.
  engine::Ref<PopupUltraEnhance> self(popup);
  auto* attempt = s::MakeButton(&panel, "_btnEnhance", {0, -470}, {320, 100}, "Enhance");
  attempt->onClick.Add([self] {
    if (PopupUltraEnhance* p = self.get()) p->OnClickLevelUp();
  });
  auto* image = attempt->gameObject()->GetComponent<engine::ui::Image>();
  // RefreshBtn greys this image and gives up without one, so an Image is added if the button came
  // without it.
  popup->_imhEnhanceBtn = image ? image : attempt->gameObject()->AddComponent<engine::ui::Image>();
  auto* close = s::MakeButton(&panel, "_btnClose", {440, 500}, {100, 100}, "X");
  close->onClick.Add([self] {
    if (PopupUltraEnhance* p = self.get()) p->Close();
  });
  return popup;
}
