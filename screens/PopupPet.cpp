/*
 * Runs the pet screen around one selected cell, whose pet entry the description, the buttons and
 * the actions all read. Create binds the cells and selects the first; each opening binds them
 * again to the current player data. An action checks its conditions, changes the player data,
 * saves it locally and only then redraws the parts it touched. The button refresh ends with the
 * event note, because that step may hide the get button just shown.
 */
#include "screens/PopupPet.h"

#include <string>
#include <utility>

#include "battle/units/HeroEntity.h"
#include "data/player/MNData.h"
#include "data/player/SSPetData.h"
#include "data/player/eGemConsumWhere.h"
#include "data/spec/SpecPetMetaData.h"
#include "engine/math/Color.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/MNGame.h"
#include "framework/LanguageManager.h"
#include "framework/MNRes.h"
#include "framework/Util.h"
#include "screens/CellPet.h"
#include "screens/ScreenViews.h"

namespace {

using kelvaris::screens::Show;

using kelvaris::screens::Write;

// Without a language manager the key itself is shown, so a label is not left blank.
std::string Text(std::string_view key) {
  auto language = LanguageManager::Instance();
  return language ? language->GetText(key) : std::string(key);
}

// The pet entry of a cell, null without one.
SSPetData* PetOf(const engine::Ref<CellPet>& cell) { return cell ? cell->GetPetData().get() : nullptr; }

// Both ends count: 21, 22 and 23 are event pets.
bool IsEventPet(int32_t id) { return id >= PopupPet::kFirstEventPet && id <= PopupPet::kLastEventPet; }

// The skill colour whose damage factor scales a pet's effect text; 0 for none.
int32_t SkillFactorType(int32_t petId) {
  switch (petId) {
    case 11:
    case 17:
      return 2;
    case 12:
    case 16:
      return 1;
    default:
      return 0;
  }
}

std::string LevelTag(int32_t level) { return "<color=orange>Lv." + std::to_string(level) + " :</color> "; }

}  // namespace

void PopupPet::Create() {
  if (created_) return;
  created_ = true;
  ins = this;
  MNData* data = MNData::ins.get();
  engine::Ref<PopupPet> self(this);
  for (size_t i = 0; i < _cellPetList.size(); ++i) {
    CellPet* cell = _cellPetList[i].get();
    if (!cell) continue;
    cell->Init(data ? data->GetPetData(static_cast<int32_t>(i) + 1) : nullptr, false, CellPet::kNoStones);
    if (engine::ui::Button* button = cell->_btnCell.get()) {
      // Clearing first keeps one handler per button, so a press selects once.
      button->onClick.Clear();
      // The handler holds references and not raw pointers, and looks the screen up on each press,
      // so a press after the screen is gone does nothing.
      engine::Ref<CellPet> ref(cell);
      button->onClick.Add([self, ref] {
        if (PopupPet* screen = self.get()) screen->OnClickCell(ref.get());
      });
    }
  }
  // Comes after the loop because selecting draws the description from the cell's pet entry, which
  // Init has to set first.
  if (!_cellPetList.empty()) OnClickCell(_cellPetList.front().get());
}

void PopupPet::OnEnable() {
  // Each cell takes its pet's entry again: a record loaded since the last opening holds new entries, and
  // a cell must never level or equip a copy the player data no longer holds.
  MNData* data = MNData::ins.get();
  for (size_t i = 0; i < _cellPetList.size(); ++i) {
    CellPet* cell = _cellPetList[i].get();
    if (cell && data) cell->Init(data->GetPetData(static_cast<int32_t>(i) + 1), false, CellPet::kNoStones);
  }
  RefreshPetStoneStateUI();
  RefreshStorage();
  // With nothing selected the description refresh is skipped, and this call is what hides the
  // event note.
  RefreshEventDesc();
}

void PopupPet::RefreshPetStoneStateUI() {
  RefreshPetStone();
  if (_selectCell) RefreshDesc();
}

void PopupPet::RefreshPetStone() {
  if (const MNData* data = MNData::ins.get()) {
    Write(_txtPetStoneCnt, kelvaris::Util::GetThousandCommaText(data->GetPetStone()));
  }
}

void PopupPet::OnClickCell(CellPet* cell) {
  if (!cell) return;
  // The old mark goes off before the new one comes on; in the other order, a press on the cell
  // already selected would leave it unmarked.
  if (CellPet* previous = _selectCell.get()) Show(previous->_goSelect, false);
  _selectCell = cell;
  Show(cell->_goSelect, true);
  RefreshDesc();
}

void PopupPet::RefreshDesc() {
  SSPetData* pet = PetOf(_selectCell);
  if (!pet) return;
  if (CellPet* info = _infoCell.get()) info->Init(_selectCell->GetPetData(), false, CellPet::kNoStones);
  const auto row = pet->GetSpecPetData();
  if (!row) return;  // logged by the entry
  // Steps above level 1, held at 0, so a pet not owned yet (level 0) previews its level 1 effect.
  // With a base of 10 and 2 per level, level 3 gives k = 2: the lines read Lv.3 with 14 and Lv.4
  // with 16.
  const int32_t k = pet->lv - 1 < 0 ? 0 : pet->lv - 1;
  const std::string format = Text("petDesc_" + std::to_string(row->id));
  float current = row->baseValue + row->upValue * static_cast<float>(k);
  float next = row->baseValue + row->upValue * static_cast<float>(k + 1);
  std::string currentLine;
  std::string nextLine;
  // A row with a second value fills two places in the text and skips the skill factor, whatever
  // the pet's id.
  if (row->otherValue != 0.0f) {
    currentLine = engine::text::Format(format, current, row->otherValue);
    nextLine = engine::text::Format(format, next, row->otherValue);
  } else {
    if (const int32_t type = SkillFactorType(row->id); type != 0) {
      // Without player data the factor is 1, which leaves the plain row values.
      const float factor = MNData::ins ? MNData::ins->GetSkillTypeDamagePer(type, -1) : 1.0f;
      current *= factor;
      next *= factor;
    }
    currentLine = engine::text::Format(format, current);
    nextLine = engine::text::Format(format, next);
  }
  Write(_txtDesc, LevelTag(k + 1) + currentLine);
  Write(_txtNextDesc, LevelTag(k + 2) + nextLine);
  // Blanks the next-level line written just above for a pet not owned or at its last level. With a
  // maxLv of 10, level 10 gives k = 9 and hides the button, while level 9 gives 8 and keeps it.
  if (pet->lv == 0 || k >= row->maxLv - 1) {
    Show(_goPetLevelUpBtn, false);
    Write(_txtNextDesc, "");
  } else {
    Show(_goPetLevelUpBtn, true);
  }
  const int32_t need = pet->GetNeedLevelUpStoneCnt();
  if (engine::ui::Text* cost = _txtNeedPetStone.get()) {
    cost->SetText("-" + kelvaris::Util::GetThousandCommaText(need));
    const bool lacking = MNData::ins && MNData::ins->GetPetStone() < need;
    cost->SetColor(lacking ? engine::Color::red() : engine::Color::white());
  }
  // Stays last: the steps above do not touch the get, equip and unequip buttons, which depend on
  // ownership and the equipped list.
  RefreshButtons();
}

// Shows exactly one of get, equip and unequip: level 0 means not owned, and only an owned pet can
// count as equipped. The event note may then take the place of the get button.
void PopupPet::RefreshButtons() {
  const SSPetData* pet = PetOf(_selectCell);
  if (!pet) return;
  const bool owned = pet->lv != 0;
  const bool equipped = owned && MNData::ins && MNData::ins->IsPetEq(pet->idx);
  Show(_goGetBtn, !owned);
  Show(_goBtnEq, owned && !equipped);
  Show(_goBtnUnEq, equipped);
  RefreshEventDesc();
}

void PopupPet::RefreshEventDesc() {
  const SSPetData* pet = PetOf(_selectCell);
  const bool shown = pet && IsEventPet(pet->idx);
  Show(_goEventDesc, shown);
  // Only ever hides the button, so it must run after RefreshButtons has set it; moving on to an
  // ordinary pet relies on RefreshButtons to bring it back.
  if (shown) Show(_goGetBtn, false);
}

void PopupPet::RefreshStorage() {
  MNData* data = MNData::ins.get();
  if (!data) return;
  const int32_t storageLv = data->GetPetStorageLv();
  // Storage level 2 with one pet equipped reads 1/3, since the capacity is the level plus one.
  Write(_txtStorage, engine::text::Format(Text("local_155") + "\n" + "<color=orange>{0}/{1}</color>",
                                          static_cast<int32_t>(data->GetPetEqList().size()), storageLv + 1));
  Show(_goStorageLvUpBtn, storageLv < kStorageMaxLv);
}

void PopupPet::RefreshHeroPets() {
  if (HeroEntity* hero = MNGame::StageHero()) hero->RefreshPetSetting();
}

void PopupPet::OnClickLevelUp() {
  MNData* data = MNData::ins.get();
  SSPetData* pet = PetOf(_selectCell);
  if (!data || !pet) return;
  const auto row = pet->GetSpecPetData();
  // The button is hidden for these; a press that reaches the handler anyway changes nothing.
  if (!row || pet->lv < 1 || pet->lv >= row->maxLv) return;
  // Read once before anything changes, so the price checked is the price taken.
  const int32_t need = pet->GetNeedLevelUpStoneCnt();
  if (data->GetPetStone() < need) return;
  data->UsePetStone(need);
  data->LevelUpPet(pet->idx, 0);
  data->SaveUserPetDataLocal();
  data->SaveUserDataLocal();
  _selectCell->RefreshCell();
  RefreshDesc();
  // The description redraws the cost but not the balance, so the balance needs its own refresh
  // after the spend.
  RefreshPetStone();
  if (CellPet* info = _infoCell.get()) {
    // Off and on again, so a quick second level-up restarts an effect that is still active.
    Show(info->_goFx2, false);
    Show(info->_goFx2, true);
  }
}

void PopupPet::OnClcikEq() {
  MNData* data = MNData::ins.get();
  SSPetData* pet = PetOf(_selectCell);
  if (!data || !pet || pet->lv < 1) return;
  // At storage level 0 one pet fits; a second press to equip floats the message with 1 and changes
  // nothing.
  const int32_t capacity = data->GetPetStorageLv() + 1;
  if (static_cast<int32_t>(data->GetPetEqList().size()) >= capacity) {
    MNRes::ShowSimpleAleart(engine::text::Format(Text("local_154"), capacity));
    return;
  }
  data->EqPet(pet->idx);
  data->SaveUserPetDataLocal();
  // Follows the change to the equipped list, which the hero's companions are rebuilt from.
  RefreshHeroPets();
  _selectCell->RefreshCell();
  // The buttons are enough here: equipping changes neither the pet's level nor its cost, so the
  // description stays as it is.
  RefreshButtons();
  RefreshStorage();
}

// Frees a place, so it needs no capacity check; the redraw steps match those of equipping.
void PopupPet::OnClcikUnEq() {
  MNData* data = MNData::ins.get();
  SSPetData* pet = PetOf(_selectCell);
  if (!data || !pet) return;
  data->UnEqPet(pet->idx);
  data->SaveUserPetDataLocal();
  RefreshHeroPets();
  _selectCell->RefreshCell();
  RefreshButtons();
  RefreshStorage();
}

void PopupPet::OnClickStorageLevelUp() {
  MNData* data = MNData::ins.get();
  if (!data || data->GetPetStorageLv() >= kStorageMaxLv) return;
  if (data->GetJewel() < kStorageUpPrice) return;
  data->UseJewel(kStorageUpPrice, true, eGemConsumWhere::PetStorageUp);
  data->PetStorageLvUp();
  data->SaveUserDataLocal();
  data->SaveUserPetDataLocal();
  // Redraws the capacity and hides the upgrade button once the level reaches 4, which is five
  // places.
  RefreshStorage();
}
