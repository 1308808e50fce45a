/*
 * Draws one skill row together with the player's progress in it and reports taps. Awake forwards
 * the button's click to OnClickCell; Init stores the row and redraws everything from it, and
 * RefreshCell repeats that after the player's data changes. CountText and DrawExp are static and
 * need only the row, which lets CellSkillUI show the same numbers. Build creates the tree whose
 * refs Init fills, and RegisterPrefab makes it available as a template.
 */
#include "screens/CellSkill.h"

#include <string>
#include <utility>

#include "data/player/MNData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/SceneParts.h"
#include "framework/LanguageManager.h"
#include "framework/MNRes.h"
#include "screens/ScreenBuild.h"
#include "screens/ScreenViews.h"

namespace {

constexpr int32_t kNoBarColor = 4;
constexpr int32_t kNoUnlockLevel = -1;

using kelvaris::screens::Show;

using kelvaris::screens::Write;

std::string Text(std::string_view key) {
  auto lang = LanguageManager::Instance();
  // Without a language manager the key itself is shown, so the label is not left blank.
  return lang ? lang->GetText(key) : std::string(key);
}

}  // namespace

void CellSkill::Awake() {
  if (engine::ui::Button* button = _btnCell.get()) {
    // The click handler holds a Ref instead of a bare pointer and checks it before raising the
    // event.
    engine::Ref<CellSkill> self(this);
    button->onClick.Add([self] {
      if (CellSkill* cell = self.get()) cell->OnClickCell.Invoke(cell);
    });
  }
}

std::string CellSkill::CountText(const SpecSkillMetaData& spec) {
  MNData* data = MNData::ins.get();
  std::shared_ptr<SSSkillData> entry = data ? data->GetSkillData(spec.skillType) : nullptr;
  if (!entry) return "0/" + std::to_string(spec.needCardFirst);
  return std::to_string(entry->cnt) + "/" + std::to_string(entry->GetNeedCnt());
}

void CellSkill::DrawExp(engine::ui::Slider* slider, const SpecSkillMetaData& spec) {
  if (!slider) return;
  slider->gameObject()->SetActive(spec.skillColor != kNoBarColor);
  MNData* data = MNData::ins.get();
  // The value is set even while the bar is hidden, and it is 0 without player data.
  slider->SetValue(data ? data->GetSkillExpPer(spec.skillType) : 0.0f);
}

void CellSkill::Init(std::shared_ptr<const SpecSkillMetaData> spec) {
  // Runs before the null check, so a null row still clears the selection and the stored row, but
  // leaves the rest of the cell and its active state unchanged.
  SetActiveSelect(false);
  _specSkillData = std::move(spec);
  const SpecSkillMetaData* row = _specSkillData.get();
  if (!row) return;
  MNData* data = MNData::ins.get();
  if (engine::ui::Image* icon = _imgSkillIcon.get()) {
    icon->SetSprite(MNRes::ins ? MNRes::ins->GetSkillIcon(row->skillType) : nullptr);
  }
  Write(_txtCnt, CountText(*row));
  const int32_t level = data ? data->GetSkillLevel(row->skillType) : 0;
  // Exactly one of the two roots is asked to show: level 0 is the locked state, any other level
  // the unlocked one.
  Show(_goLockRoot, level == 0);
  Show(_goLevelRoot, level != 0);
  if (level == 0) {
    // An unlockLevel of 5 gives an orange "Lv.5" with the localized text on the line below.
    Write(_txtUnlockLevel,
          "<color=orange>Lv." + std::to_string(row->unlockLevel) + "</color>\n " + Text("local_42"));
  } else {
    Write(_txtLevel, "Lv." + std::to_string(level));
  }
  Show(_goEqRoot, level != 0 && data && data->IsEqSkill(row->skillType));
  // Skills that no level unlocks say so, whatever their level.
  if (row->unlockLevel == kNoUnlockLevel) Write(_txtUnlockLevel, Text("local_219"));
  DrawExp(_sldExp.get(), *row);
  gameObject()->SetActive(true);
}

void CellSkill::RefreshCell() {
  // The shared pointer is passed by value, so Init works on its own copy while it reassigns the
  // member. The selection is cleared here as well.
  if (_specSkillData) Init(_specSkillData);
}

void CellSkill::SetActiveSelect(bool active) {
  if (engine::ui::Image* side = _imgSideBg.get()) {
    side->SetColor(active ? engine::Color::green() : engine::Color::white());
  }
  Show(_goSelect, active);
}

void CellSkill::Build(engine::SceneObject& root) {
  namespace s = kelvaris::screens;
  const engine::Vector2 size{170, 170};
  root.rectTransform()->SetSizeDelta(size);
  // The button takes the whole cell and sits first, so every mark is drawn over it.
  auto* cell = root.AddComponent<CellSkill>();
  cell->_btnCell = s::MakeButton(&root, "_btnCell", {0, 0}, size);
  cell->_imgSideBg = s::Icon(&root, "_imgSideBg", {0, 0}, size);
  cell->_imgSkillIcon = s::Icon(&root, "_imgSkillIcon", {0, 15}, {110, 110});
  cell->_goLevelRoot = s::Node(&root, "_goLevelRoot", {0, -45}, {160, 36});
  cell->_txtLevel = s::Label(cell->_goLevelRoot.get(), "_txtLevel", {0, 0}, {160, 36});
  cell->_goLockRoot = s::Node(&root, "_goLockRoot", {0, 0}, size);
  // As a child of the lock root, the unlock text disappears with the lock once the skill has a
  // level.
  cell->_txtUnlockLevel = s::Label(cell->_goLockRoot.get(), "_txtUnlockLevel", {0, 0}, {160, 80});
  cell->_txtCnt = s::Label(&root, "_txtCnt", {0, -72}, {160, 30});
  // A bar only: the tap goes to the cell's button below it.
  cell->_sldExp = kelvaris::scenes::MakeBar("sldExp", &root, {150, 14}, {0, -72});
  cell->_goEqRoot = s::Icon(&root, "_goEqRoot", {-60, 60}, {36, 36})->gameObject();
  cell->_goSelect = s::Icon(&root, "_goSelect", {0, 0}, size)->gameObject();
  // The equipped, selection and lock marks start hidden; Init then decides on each from the row
  // and the player's level.
  cell->_goEqRoot->SetActive(false);
  cell->_goSelect->SetActive(false);
  cell->_goLockRoot->SetActive(false);
}

void CellSkill::RegisterPrefab() {
  if (!engine::Resources::Exists(kPrefab)) engine::Resources::Register(std::string(kPrefab), Build, true);
}
