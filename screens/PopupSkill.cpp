/*
 * Builds the skill cells, keeps one of them selected and lets the player put that skill into a
 * slot or take it out. Selection runs through OnClickCell, which moves the mark and redraws the
 * description and the buttons. Equipping goes from OnClickEq, which opens the chooser, to
 * OnClickEqSlot, which changes the player data, saves it and redraws. _isChange gathers possible
 * changes while the screen is open, and OnDisable reports the equipped list once if it is set.
 */
#include "screens/PopupSkill.h"

#include <string>
#include <utility>

#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/IndexGuard.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNRes.h"
#include "screens/CellSkill.h"
#include "screens/CvsInven.h"
#include "sdk/MNAppEvent.h"

namespace {

// Both ends are included. The range starts right after the highest row id the skill pack offers,
// 15.
constexpr int32_t kFirstEventSkillId = 16;
constexpr int32_t kLastEventSkillId = 19;

void Show(const engine::Ref<engine::SceneObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// Without a language manager the key itself is shown.
std::string Text(std::string_view key) {
  auto lang = LanguageManager::Instance();
  return lang ? lang->GetText(key) : std::string(key);
}

void Write(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

}  // namespace

// If the rows, the template or the parent are missing, the cell list stays empty; the other
// methods cope with that because they check the selection before using it.
void PopupSkill::Awake() {
  auto spec = SpecDataManager::Instance();
  const engine::Prefab* prefab = engine::Resources::Load(_cellTemplate);
  engine::SceneObject* root = _tsCellRoot ? _tsCellRoot->gameObject() : nullptr;
  if (!spec || !prefab || !root) {
    Debug::LogError("PopupSkill: no skill rows, cell template or cell root; the screen has no cells");
    return;
  }
  // The tap handlers hold this reference and test it on each call, so a tap does nothing once the
  // screen is gone.
  engine::Ref<PopupSkill> self(this);
  for (const auto& row : spec->Skill()) {
    engine::SceneObject* obj = engine::Instantiate(prefab, root);
    auto* cell = obj ? obj->GetComponent<CellSkill>() : nullptr;
    if (!cell) continue;
    // Named by row id, so a cell can be found by the skill it shows.
    obj->SetName(std::string(CellSkill::kPrefab) + std::to_string(row->id));
    obj->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    obj->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    cell->Init(row);
    cell->OnClickCell.Add([self](CellSkill* tapped) {
      if (PopupSkill* screen = self.get()) screen->OnClickCell(tapped);
    });
    _cellList.emplace_back(cell);
  }
  if (!_cellList.empty()) OnClickCell(_cellList.front().get());
}

void PopupSkill::OnEnable() {
  // The chooser may have been left open when the screen was last closed.
  ShowChooser(false);
  // Cleared before RefreshNoti, so the menu redraws from the new value.
  LocalPrefsEx::setInt("SKILL_NEW_NOTI_", 0);
  if (CvsInven* menu = CvsInven::ins.get()) menu->RefreshNoti();
  RefreshCells();
  if (!_selectCell && !_cellList.empty()) {
    OnClickCell(_cellList.front().get());
  } else {
    RefreshDesc();
  }
  // Reset last, so that only what happens after the opening counts as a change.
  _isChange = false;
}

// The flag is set when the chooser opens, not when a slot is picked, so the reported list can
// equal the earlier one.
void PopupSkill::OnDisable() {
  MNData* data = MNData::ins.get();
  MNAppEvent* events = MNAppEvent::ins.get();
  if (data && events && _isChange) events->SetSkill(data->GetUserEqSkillList());
}

void PopupSkill::RefreshCells() {
  for (const auto& cell : _cellList) {
    if (cell) cell->RefreshCell();
  }
  if (CellSkill* selected = _selectCell.get()) selected->SetActiveSelect(true);
}

// Tapping the selected cell again is harmless: its mark goes off here and RefreshDesc puts it back
// on. RefreshEventDesc has to come second, because it hides the get button that RefreshDesc shows
// for a skill not owned.
void PopupSkill::OnClickCell(CellSkill* cell) {
  if (!cell) return;
  if (CellSkill* previous = _selectCell.get()) previous->SetActiveSelect(false);
  _selectCell = cell;
  RefreshDesc();
  RefreshEventDesc();
}

void PopupSkill::RefreshDesc() {
  CellSkill* cell = _selectCell.get();
  const SpecSkillMetaData* row = cell ? cell->_specSkillData.get() : nullptr;
  if (!row) return;
  MNData* data = MNData::ins.get();

  if (engine::ui::Text* name = _txtSkillName.get()) {
    if (MNRes* res = MNRes::ins.get()) {
      // If the guard returns no colour for the row's index, the name keeps the colour it had.
      if (const engine::Color* colour = kelvaris::IndexGuard::Row("skill colour", res->_skillColor, row->skillColor)) {
        name->SetColor(*colour);
      }
    }
    name->SetText(Text("skillName_" + std::to_string(row->id)));
  }
  cell->SetActiveSelect(true);

  // This skill shows a fixed condition instead of a computed cost.
  if (row->skillType == eSkillType::Cherryblossomblow) {
    Show(_manaRoot, true);
    Write(_txtNeedMana, "10 >=");
  } else {
    // A cost of 30 is written as "-30"; a cost of 0 hides the whole mana block.
    const int32_t cost = row->GetNeedManaa(data);
    Show(_manaRoot, cost > 0);
    if (cost > 0) Write(_txtNeedMana, "-" + std::to_string(cost));
  }

  Write(_txtInfoDesc, engine::text::Format(Text("skill_" + std::to_string(row->id)), row->GetDamageText(data)));
  // The picture is taken from the cell, so both show the same sprite; a cell without an icon
  // clears it.
  if (engine::ui::Image* info = _imgInfoIcon.get()) {
    const engine::ui::Image* icon = cell->_imgSkillIcon.get();
    info->SetSprite(icon ? icon->sprite() : nullptr);
  }

  // Exactly one of the three buttons ends up wanted: get when not owned, otherwise equip or
  // unequip. Missing player data counts as not owned.
  const bool owned = data && data->GetSkillLevel(row->skillType) > 0;
  const bool equipped = owned && data->IsEqSkill(row->skillType);
  Show(_goGetBtn, !owned);
  Show(_goEqBtn, owned && !equipped);
  Show(_goUnEqBtn, owned && equipped);
}

void PopupSkill::RefreshEventDesc() {
  const CellSkill* cell = _selectCell.get();
  const SpecSkillMetaData* row = cell ? cell->_specSkillData.get() : nullptr;
  const bool event = row && row->id >= kFirstEventSkillId && row->id <= kLastEventSkillId;
  Show(_goEventDesc, event);
  if (event) Show(_goGetBtn, false);
}

void PopupSkill::ShowChooser(bool shown) { Show(_goEqSelectRoot, shown); }

void PopupSkill::OnClickEq() {
  ShowChooser(true);
  MNData* data = MNData::ins.get();
  MNRes* res = MNRes::ins.get();
  // Slots are numbered from 1 but the pictures from 0, so slot 3 is drawn at index 2.
  for (int32_t slot = 1; slot <= kSlotCount; ++slot) {
    const auto at = static_cast<size_t>(slot - 1);
    engine::ui::Image* picture = at < _imgSkillSlotList.size() ? _imgSkillSlotList[at].get() : nullptr;
    if (!picture) continue;
    // -1 marks an empty slot, since 0 is a valid skill type; an empty slot has its picture
    // cleared.
    int32_t type = -1;
    if (data) {
      auto held = data->_skillSlotDic.find(slot);
      if (held != data->_skillSlotDic.end()) type = held->second;
    }
    picture->SetSprite(type >= 0 && res ? res->GetSkillIcon(static_cast<eSkillType>(type)) : nullptr);
  }
  // OnClickEqSlot does not set the flag itself and relies on the chooser having been opened here.
  _isChange = true;
}

void PopupSkill::OnClickEqSlot(int32_t eqIdx) {
  MNData* data = MNData::ins.get();
  CellSkill* cell = _selectCell.get();
  const SpecSkillMetaData* row = cell ? cell->_specSkillData.get() : nullptr;
  if (!data || !row) {
    Debug::LogWarning("PopupSkill: no player data or no chosen skill to equip");
    return;
  }
  // The chooser opens only for owned skills; a skill still at level 0 never goes into a slot.
  if (data->GetSkillLevel(row->skillType) <= 0) {
    Debug::LogWarning("PopupSkill: skill " + std::to_string(row->id) + " is not owned; not equipped");
    ShowChooser(false);
    return;
  }
  data->EqSkill(row->skillType, eqIdx);
  data->SaveUserSkillDataLocal();
  // Redraws the whole list, because the skill pushed out of the slot has a cell to update too.
  // Selecting the cell again then switches the buttons from equip to unequip.
  RefreshCells();
  OnClickCell(cell);
  ShowChooser(false);
}

void PopupSkill::OnClickUnEq() {
  MNData* data = MNData::ins.get();
  CellSkill* cell = _selectCell.get();
  const SpecSkillMetaData* row = cell ? cell->_specSkillData.get() : nullptr;
  if (!data || !row) {
    Debug::LogWarning("PopupSkill: no player data or no chosen skill to unequip");
    return;
  }
  data->UnEqSkill(row->skillType);
  data->SaveUserSkillDataLocal();
  // Only this skill's state changes, so its own cell is enough here.
  cell->RefreshCell();
  OnClickCell(cell);
  _isChange = true;
}
