/*
 * Draws the equipment screen from the player data and the hero on the stage. RefreshSlot is the
 * centre: opening the screen, auto-equip and the item list's callback lead to it, and it rebuilds
 * the pooled cells, the dots, the stats and the set lines in one go. Rewriting the set lines just
 * raises a flag, which a routine started on opening picks up at the end of the frame. Closing the
 * screen reports the items of the cells then shown.
 */
#include "screens/PopupItem.h"

#include <string>

#include "data/player/MNData.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "screens/CvsInven.h"
#include "screens/ItemInfoList.h"
#include "battle/units/HeroEntity.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "flow/MNGame.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"
#include "screens/EquipSlots.h"
#include "screens/HeroPreview.h"
#include "screens/ItemStatLines.h"
#include "ui_kit/UIFade.h"
#include "screens/ScreenViews.h"
#include "screens/SlotItem.h"
#include "engine/routine/Routine.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "screens/UIHeroChange.h"
#include "sdk/MNAppEvent.h"

namespace {

// The guide-quest step that asks for an auto-equip.
constexpr int32_t kAutoEqQuestStep = 2;

using kelvaris::screens::Write;


// Looks again each frame until the stage hero and its skill entity both exist, then does the full
// rebuild. Refreshing earlier without a hero would leave the stat texts unwritten, as
// RefreshStatsText returns early.
engine::Routine WaitForCasterThenRefresh(PopupItem* screen) {
  while (!MNGame::StageHero() || !MNGame::StageHero()->GetSkillEntity()) co_await engine::NextFrame{};
  screen->RefreshSlot();
}

}  // namespace

void PopupItem::Awake() {
  ins = this;
  Wire();
}

// The fields must be set before the first call: later calls return at once, which keeps a tap from
// firing its handler twice.
void PopupItem::Wire() {
  if (wired_) return;
  wired_ = true;
  // The list outlives this screen by a moment when the scene goes: it raises from its disable.
  engine::Ref<PopupItem> self(this);
  if (_itemInfoList) {
    _itemInfoList->OnCallBackRefreshEqSlot.Add([self] {
      if (PopupItem* screen = self.get()) screen->OnCallBackEqSlot();
    });
  }
  for (size_t slot = 0; slot < _btnEqSlotList.size(); ++slot) {
    if (_btnEqSlotList[slot]) {
      // The slot is captured by value, so each button keeps its own number after the loop has
      // moved on.
      _btnEqSlotList[slot]->onClick.Add([this, slot] { OnClickEqSlot(static_cast<int32_t>(slot)); });
    }
  }
}

void PopupItem::OnEnable() {
  // Started before the refresh below, so the set lines it writes are measured at the end of a
  // frame. The check prevents a second loop beside one still running.
  if (!remeasure_.Running()) remeasure_ = StartRoutine(RemeasureSetLines());
  HeroEntity* hero = MNGame::StageHero();
  if (hero && hero->GetSkillEntity()) {
    RefreshSlot();
  } else {
    StartRoutine(WaitForCasterThenRefresh(this));
  }
  RefreshHeroPreview();
  // A preference never written reads as 0, so the dot shows until the hero-change click is
  // recorded.
  if (_goHeroNoti) _goHeroNoti->SetActive(LocalPrefsEx::getInt("HERO_CHANGE_BTN_CLICK", 0) == 0);
}

void PopupItem::OnDisable() {
  MNAppEvent* events = MNAppEvent::ins.get();
  if (!events) return;
  // Clearing keeps the vector's capacity, so repeated closes can reuse the memory. Empty slots
  // have no cell and are absent from the report.
  reportItems_.clear();
  for (const auto& cell : _eqSlotList) {
    if (cell) reportItems_.push_back(cell->GetItemData());
  }
  events->SetEqItem(reportItems_);
}

engine::SceneObject* PopupItem::HeroChangePanel() const {
  if (_goHeroChange) return _goHeroChange.get();
  UIHeroChange* heroes = UIHeroChange::ins.get();
  return heroes ? heroes->gameObject() : nullptr;
}

void PopupItem::OnClickEqSlot(int32_t slot) {
  if (!_itemInfoList) return;
  _itemInfoList->Init(slot, false, nullptr);
  UIFade::SetActiveFx(*_itemInfoList->gameObject(), true);
}

// One tap closes one layer. The preview is redrawn after the hero panel closes because the current
// hero may have changed there.
void PopupItem::OnClickClosePanel() {
  if (_itemInfoList && _itemInfoList->gameObject()->activeSelf()) {
    UIFade::SetActiveFx(*_itemInfoList->gameObject(), false);
  } else if (engine::SceneObject* heroes = HeroChangePanel(); heroes && heroes->activeSelf()) {
    UIFade::SetActiveFx(*heroes, false);
    RefreshHeroPreview();
  } else {
    UIFade::SetActiveFx(*gameObject(), false);
  }
}

// The equipped-item data is refreshed first because the cells are built from it. Old cells go back
// to the pool before new ones are taken, so the same objects can serve again. Without player data
// the slots end up empty.
void PopupItem::RefreshSlot() {
  MNData* data = MNData::ins.get();
  if (data) data->RefreshEqItemData();
  RefershNoti();
  MNObjectPool* pool = MNObjectPool::instance.get();
  for (const auto& cell : _eqSlotList) {
    if (cell && pool) pool->PushToPool(SlotItem::kPoolKey, cell->gameObject());
  }
  _eqSlotList.clear();
  for (int32_t slot = 0; data && slot < kelvaris::screens::kEqSlotCount; ++slot) {
    auto item = kelvaris::screens::EquippedItem(*data, slot);
    const auto& button = _btnEqSlotList[static_cast<size_t>(slot)];
    // An empty slot gets no cell, so a position in _eqSlotList is not a slot number: with slots 0
    // and 3 filled, the cells sit at 0 and 1.
    if (!item || !button || !pool) continue;
    engine::SceneObject* parent = button->gameObject()->parent();
    engine::SceneObject* copy = pool->PopFromPool(SlotItem::kPoolKey, parent);
    SlotItem* cell = copy ? copy->GetComponent<SlotItem>() : nullptr;
    if (!cell) continue;
    copy->SetSiblingIndex(1);
    // A pooled cell may come with the scale and position of its last use, and has a new parent
    // now.
    copy->transform()->SetLocalScale(engine::Vector3::one());
    copy->transform()->SetLocalPosition(engine::Vector3{});
    cell->Init(item, false);
    _eqSlotList.emplace_back(cell);
    // Clears any handler left from another use of the pooled cell; taps on a slot belong to the
    // slot's button.
    cell->OnClickCell = nullptr;
    cell->RefreshSetItem();
  }
  RefreshStatsText();
  RefreshSetItemDesc();
}

void PopupItem::OnClickAutoEq() {
  MNData* data = MNData::ins.get();
  if (!data) return;
  if (data->GetQuestStep() == kAutoEqQuestStep) data->AddQuestValue();
  kelvaris::screens::AutoEquipMarks(*data);
  // Five keys cover six slots, as the two accessory slots share key 4. They are cleared before
  // RefreshSlot, which reads them again to draw the dots.
  for (int key = 0; key < 5; ++key) LocalPrefsEx::setInt("ITEM_NEW_NOTI_" + std::to_string(key), 0);
  RefreshSlot();
  data->SaveUserItemDataLocal();
}

// The storage text comes first so that it is written even with no hero on the stage; the stat
// texts then keep their previous values.
void PopupItem::RefreshStatsText() {
  RefreshStorageText();
  HeroEntity* hero = MNGame::StageHero();
  if (!hero) return;
  using kelvaris::screens::RoundedText;
  using kelvaris::Util;
  Write(_txtAtk, Util::GetThousandCommaText(hero->GetDamage()));
  Write(_txtAtkSpd, kelvaris::screens::AtkSpeedText(hero->GetAtkSpeed()));
  Write(_txtMoveSpd, RoundedText(hero->GetMoveSpeed()));
  Write(_txtHp, Util::GetThousandCommaText(hero->GetMaxHp()));
  Write(_txtCritical, RoundedText(hero->GetCriticalPer()) + "%");
  // Critical damage is a factor and is scaled here, so 1.5 becomes 150; the critical chance above
  // is written without scaling.
  Write(_txtCriticalDmg, RoundedText(hero->GetCriticalDamage() * 100.0f) + "%");
  Write(_txtMaxMana, std::to_string(hero->GetMaxMana()));
  Write(_txtManaSpd, RoundedText(hero->GetManaSpeed() * 100.0f) + "%");
  Write(_txtHpSpd, std::to_string(hero->GetHpSpd()));
  Write(_txtHpScale, RoundedText(hero->GetHpSpdTimeScale() * 100.0f) + "%");
}

void PopupItem::RefreshHeroPreview() {
  MNData* data = MNData::ins.get();
  if (data) kelvaris::screens::ShowHeroPreview(_skeleton.get(), data->GetHeroIdx());
}

// Hides the lines, then fills them from the top, one per active bonus. Bonuses beyond the three
// lines are dropped, and without a language manager the key itself is shown. The placeholder and
// the scroll area are never both on: no line written gives the placeholder, one or more the scroll
// area.
void PopupItem::RefreshSetItemDesc() {
  for (const auto& text : _txtSetItemDesc) {
    if (text) text->gameObject()->SetActive(false);
  }
  const MNData* data = MNData::ins.get();
  size_t written = 0;
  if (data) {
    auto language = LanguageManager::Instance();
    for (const std::string& key : kelvaris::screens::SetBonusKeys(data->_setItemCntDic)) {
      if (written >= _txtSetItemDesc.size()) break;
      const auto& text = _txtSetItemDesc[written++];
      if (!text) continue;
      text->SetText(language ? language->GetText(key) : key);
      text->gameObject()->SetActive(true);
    }
  }
  if (_goNotDesc) _goNotDesc->SetActive(written == 0);
  if (_goDescScroll) _goDescScroll->SetActive(written > 0);
  // The lines re-measure their height at the end of the frame, while the screen is open.
  remeasurePending_ = gameObject()->activeInHierarchy();
}

engine::Routine PopupItem::RemeasureSetLines() {
  // One routine for the screen's open time, so a rebuild only raises the flag and allocates nothing.
  for (;;) {
    co_await engine::WaitForEndOfFrame{};
    if (!remeasurePending_) continue;
    // Lowered before the work, so several rebuilds in one frame cost one pass and a later rebuild
    // can raise it again.
    remeasurePending_ = false;
    using Fit = engine::ui::ContentSizeFitter::FitMode;
    for (const auto& text : _txtSetItemDesc) {
      if (!text) continue;
      auto* fitter = text->gameObject()->GetComponent<engine::ui::ContentSizeFitter>();
      if (!fitter) continue;
      // The fit goes off and on again so the height is taken anew for the new text, and the forced
      // rebuild applies it at once instead of at the next layout pass.
      fitter->verticalFit = Fit::Unconstrained;
      fitter->verticalFit = Fit::PreferredSize;
      if (auto* rect = text->gameObject()->rectTransform()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    ++setLineRemeasureCount;
  }
}

void PopupItem::RefreshStorageText() {
  ++storageTextRefreshCount;
  // A closed screen can skip the texts, since opening it leads through RefreshSlot and writes them
  // afresh.
  if (!gameObject()->activeInHierarchy()) return;
  MNData* data = MNData::ins.get();
  if (!data) return;
  auto language = LanguageManager::Instance();
  const std::string format = language ? language->GetText("local_298") : std::string();
  if (_txtStorage) _txtStorage->SetText(engine::text::Format(format, data->GetStorageCnt(), data->GetStorageMax()));
  if (_txtScrollCnt) _txtScrollCnt->SetText("x" + std::to_string(data->GetEnhanceScroll()));
}

// A drop updates the item list and the dots; the equipped slots are not rebuilt.
void PopupItem::ItemDropRefresh(int32_t itemDrop) {
  if (_itemInfoList) _itemInfoList->RefreshInGameDrop(itemDrop);
  RefershNoti();
}

void PopupItem::RefershNoti() {
  for (size_t slot = 0; slot < _goNewItemNoti.size(); ++slot) {
    // Both accessory slots share the accessory key.
    const size_t key = slot < 4 ? slot : 4;
    // Only the value 1 lights a dot, so a preference never written leaves it off.
    const bool shown = LocalPrefsEx::getInt("ITEM_NEW_NOTI_" + std::to_string(key), 0) == 1;
    if (_goNewItemNoti[slot]) _goNewItemNoti[slot]->SetActive(shown);
  }
  if (CvsInven::ins) CvsInven::ins->RefreshNoti();
}
