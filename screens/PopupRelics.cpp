/*
 * Draws the relic grid from the player record and turns taps into changes of that record.
 * RefreshCells is the centre: opening the screen, equipping and unequipping run it, and it ends by
 * passing the selected cell to OnClickCell, which fills the description area and picks the
 * buttons. The handlers therefore change MNData first and redraw afterwards. _selectCell carries
 * the selection from one refresh to the next, and _isShow17 overrides it.
 */
#include "screens/PopupRelics.h"

#include <string>

#include "data/player/MNData.h"
#include "data/player/SSRelicsData.h"
#include "data/player/eGemConsumWhere.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNRes.h"
#include "screens/CellRelics.h"
#include "screens/CvsInven.h"
#include "screens/ScreenViews.h"
#include "ui_kit/UIFade.h"

namespace {

using kelvaris::screens::Show;

using kelvaris::screens::ShowButton;

std::string Text(std::string_view key) { return kelvaris::screens::LocalText(key); }

void Float(std::string text) { MNRes::ShowSimpleAleart(std::move(text)); }

// The leading space belongs to the result, so a row "dmg{0}" with 150 reads "dmg", a space, then
// the orange number.
std::string Orange(int64_t value) { return " <color=orange>" + std::to_string(value) + "</color>"; }

}  // namespace

void PopupRelics::Awake() { Wire(); }

void PopupRelics::Wire() {
  // Awake and the builder both call this; without the flag a second pass would add second
  // listeners and one tap would equip twice.
  if (wired_) return;
  wired_ = true;
  const engine::Ref<PopupRelics> self(this);
  if (engine::ui::Button* eq = _btnEq.get()) {
    eq->onClick.Add([self] {
      if (PopupRelics* p = self.get()) p->OnClickEq();
    });
  }
  if (engine::ui::Button* uneq = _btnUnEq.get()) {
    uneq->onClick.Add([self] {
      if (PopupRelics* p = self.get()) p->OnClickUnEq();
    });
  }
}

const std::string& PopupRelics::PulseId() {
  // The instance id keeps two screens apart: killing one screen's pulse by id leaves the other's
  // running.
  if (pulseId_.empty()) pulseId_ = "MAX_CNT_TWEEN" + std::to_string(GetInstanceID());
  return pulseId_;
}

void PopupRelics::OnEnable() {
  RefreshCells();
  LocalPrefsEx::setInt("RELICS_NOTI", 0);
  if (CvsInven* menu = CvsInven::ins.get()) menu->RefreshNoti();
}

int32_t PopupRelics::UsedSlots() const {
  MNData* data = MNData::ins.get();
  // No player data or no list for the current preset counts as zero used slots.
  const auto* list = data ? data->GetUserRelicsDataList(data->GetUserEqSlotIdx()) : nullptr;
  return list ? static_cast<int32_t>(list->size()) : 0;
}

void PopupRelics::RefreshCells() {
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogWarning("PopupRelics: no player data to draw the relics");
    return;
  }
  const engine::Ref<PopupRelics> self(this);
  // Remembered before the loop can replace _selectCell, so the old cell's mark can still be found
  // and hidden below.
  const engine::Ref<CellRelics> previous = _selectCell;
  CellRelics* first = nullptr;
  bool found17 = false;
  // Runs from the highest id down because each owned cell is pushed to the very front. With 2, 5
  // and 30 owned, 30 goes first, then 5 before it, then 2, which leaves 2, 5, 30 and then the
  // rest. Counting upwards would reverse the owned ones.
  for (auto b = static_cast<int32_t>(_cellRelics.size()); b >= 1; --b) {
    CellRelics* cell = _cellRelics[static_cast<size_t>(b - 1)].get();
    if (!cell) continue;
    auto entry = data->GetRelicsData(b);
    if (!entry) {
      // More cells than relics in the record: the extra cells stay empty.
      cell->gameObject()->SetActive(false);
      continue;
    }
    if (entry->lv != 0) cell->transform()->SetAsFirstSibling();
    cell->Init(entry, false, false);
    if (engine::ui::Button* button = cell->Button()) {
      // Cells are bound again on each refresh; without the clear, one tap would run OnClickCell
      // once per past refresh.
      button->onClick.Clear();
      const engine::Ref<CellRelics> ref(cell);
      button->onClick.Add([self, ref] {
        PopupRelics* p = self.get();
        if (p && ref) p->OnClickCell(ref.get());
      });
    }
    if (b == 1) first = cell;
    // Relic 1 is only the default: an existing selection stays, and a request for relic 17 takes
    // precedence.
    if (b == 1 && !_selectCell && !_isShow17) _selectCell = cell;
    if (_isShow17 && entry->idx == kRelic17) {
      _selectCell = cell;
      found17 = true;
    }
  }
  // A record without relic 17 falls back to the first relic.
  if (_isShow17 && !found17 && first) _selectCell = first;
  // OnClickCell hides the mark of whatever _selectCell holds, which by now is the new cell, so a
  // replaced one has to be unmarked here.
  if (CellRelics* old = previous.get(); old && old != _selectCell.get()) Show(old->_goSelect, false);
  if (CellRelics* selected = _selectCell.get()) OnClickCell(selected);
  RefreshSlotLine();
}

void PopupRelics::OnClickCell(CellRelics* cell) {
  if (!cell || !cell->_relicsData) return;
  // Hiding comes before showing, so tapping the selected cell again leaves its mark on.
  if (CellRelics* previous = _selectCell.get()) Show(previous->_goSelect, false);
  _selectCell = cell;
  const auto& entry = cell->_relicsData;
  if (CellRelics* info = _infoCell.get()) info->Init(entry, true, false);
  Show(cell->_goSelect, true);
  const bool owned = entry->lv != 0;
  const MNData* data = MNData::ins.get();
  // The equipped state is asked only for owned relics, so of the get, equip and unequip buttons
  // exactly one is offered.
  const bool equipped = owned && data && data->IsRelicsEq(entry);
  Show(_goGetBtn, !owned);
  ShowButton(_btnEq, owned && !equipped);
  ShowButton(_btnUnEq, owned && equipped);
  if (_txtDesc) _txtDesc->SetText(Text("relics_desc_" + std::to_string(entry->idx)));
  if (_txtAddStats) {
    // Widened to 64 bits before multiplying. Level 3 gives 50 * 3 = 150 damage and 1000 * 3 = 3000
    // health; an unowned relic shows 0 for both.
    const int64_t lv = entry->lv;
    _txtAddStats->SetText(engine::text::Format(Text("_damage"), Orange(kDamagePerLevel * lv)) + "\n" +
                          engine::text::Format(Text("_maxHp"), Orange(kMaxHpPerLevel * lv)));
  }
}

void PopupRelics::OnClickEq() {
  MNData* data = MNData::ins.get();
  CellRelics* selected = _selectCell.get();
  if (data && selected && selected->_relicsData) {
    // The limit is read at each tap, so a slot bought a moment ago counts at once.
    const int32_t slots = data->GetRelicsSlotCount();
    // At or above: a record holding more relics than slots takes none more.
    if (UsedSlots() >= slots) {
      Float(engine::text::Format(Text("local_154"), slots));
      return;
    }
    // Sits after the slot check, so a refused equip does not advance the quest.
    if (data->GetQuestStep() == kQuestStep) {
      data->AddQuestValue();
      data->SaveUserDataLocal();
    }
    data->EqRelics(selected->_relicsData);
    data->SaveUserRelicsDataLocal();
  }
  // The refresh selects the same cell again, and that swaps the equip button for the unequip one.
  RefreshCells();
  Pulse();
}

void PopupRelics::OnClickUnEq() {
  MNData* data = MNData::ins.get();
  CellRelics* selected = _selectCell.get();
  if (data && selected && selected->_relicsData) {
    data->UnEqRelics(selected->_relicsData);
    data->SaveUserRelicsDataLocal();
  }
  RefreshCells();
  Pulse();
}

void PopupRelics::OnClickMaxCntBuy() {
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogWarning("PopupRelics: no player data to buy a relic slot with");
    return;
  }
  // A balance equal to the price is enough: 999 is refused, 1000 passes and leaves 0.
  if (data->GetJewel() < kSlotPrice) {
    Float(Text("local_45"));
    return;
  }
  Float(Text("local_48"));
  data->UseJewel(kSlotPrice, true, eGemConsumWhere::RelicsMaxStorage);
  data->AddRelicsSlotCount();
  // Saved after both the payment and the new slot, so the two changes go into the same save.
  data->SaveUserDataLocal();
  RefreshSlotLine();
}

void PopupRelics::OnClick17() {
  // Must be set before the screen is activated, since OnEnable refreshes the cells and that
  // refresh reads the flag.
  _isShow17 = true;
  UIFade::SetActiveFx(*gameObject(), true);
  if (engine::ui::ScrollRect* scroll = _scroll.get()) scroll->SetVerticalNormalizedPosition(0.5f);
}

void PopupRelics::RefreshSlotLine() {
  engine::ui::Text* line = _txtMaxEqCnt.get();
  const MNData* data = MNData::ins.get();
  if (!line || !data) return;
  line->SetText(Text("local_155") + "\n" +
                engine::text::Format("<color=orange>{0}/{1}</color>", UsedSlots(), data->GetRelicsSlotCount()));
}

void PopupRelics::Pulse() {
  engine::ui::Text* line = _txtMaxEqCnt.get();
  if (!line) return;
  const std::string& id = PulseId();
  // A second tap within 0.4 s would otherwise leave two sequences scaling the same line; the reset
  // to 1 then drops the size the killed one stopped at.
  engine::tween::Kill(id);
  engine::Transform* t = line->transform();
  t->SetLocalScale(engine::Vector3::one());
  engine::tween::NewSequence()
      .Append(engine::tween::Scale(t, kPulseScale, kPulseHalf))
      .Append(engine::tween::Scale(t, 1.0f, kPulseHalf))
      .SetId(id)
      .SetTarget(gameObject());
}
