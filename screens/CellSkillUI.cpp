/*
 * Draws a skill in a simpler cell without lock or equipped marks. One Init reads the player's
 * level and cards, the other shows a level handed in by the caller; the count and bar come from
 * CellSkill's static helpers. RowOfId turns a skill id into the row that both overloads take.
 */
#include "screens/CellSkillUI.h"

#include <string>
#include <utility>

#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/SceneParts.h"
#include "framework/IndexGuard.h"
#include "framework/MNRes.h"
#include "screens/CellSkill.h"
#include "screens/ScreenBuild.h"
#include "screens/ScreenViews.h"

namespace {

void Icon(const engine::Ref<engine::ui::Image>& image, const SpecSkillMetaData& spec) {
  // Without the resource object a null sprite is set, so the icon of an earlier skill does not
  // remain.
  if (image) image->SetSprite(MNRes::ins ? MNRes::ins->GetSkillIcon(spec.skillType) : nullptr);
}

using kelvaris::screens::Write;

void Hide(const engine::Ref<engine::SceneObject>& go) {
  if (go) go->SetActive(false);
}

}  // namespace

void CellSkillUI::Init(std::shared_ptr<const SpecSkillMetaData> spec) {
  Hide(_goSelect);
  gameObject()->SetActive(true);
  _specSkillData = std::move(spec);
  const SpecSkillMetaData* row = _specSkillData.get();
  // A null row leaves the cell active with its earlier icon and texts, whereas the other overload
  // hides the cell.
  if (!row) return;
  Icon(_imgSkillIcon, *row);
  Write(_txtCnt, CellSkill::CountText(*row));
  MNData* data = MNData::ins.get();
  // A skill without a level, or missing player data, reads "Lv.0".
  Write(_txtLevel, "Lv." + std::to_string(data ? data->GetSkillLevel(row->skillType) : 0));
  CellSkill::DrawExp(_sldExp.get(), *row);
}

// The row is only drawn, not stored, so _specSkillData keeps its earlier value; the count and the
// bar are not touched either.
void CellSkillUI::Init(int32_t /*idx*/, int32_t lv, std::shared_ptr<const SpecSkillMetaData> spec) {
  if (!spec) {
    gameObject()->SetActive(false);
    return;
  }
  Hide(_goSelect);
  gameObject()->SetActive(true);
  Icon(_imgSkillIcon, *spec);
  Write(_txtLevel, "Lv." + std::to_string(lv));
}

// Null when the table or the row is missing, so callers must be ready for it.
std::shared_ptr<const SpecSkillMetaData> CellSkillUI::RowOfId(int32_t skillId) {
  auto spec = SpecDataManager::Instance();
  auto row = spec ? spec->GetSpecSkillData(skillId) : nullptr;
  // The guard logs an unknown id once; it reads as no skill.
  if (!row) kelvaris::IndexGuard::InRange("skill", skillId, 0);
  return row;
}

void CellSkillUI::Build(engine::SceneObject& root) {
  namespace s = kelvaris::screens;
  const engine::Vector2 size{150, 150};
  root.rectTransform()->SetSizeDelta(size);
  auto* cell = root.AddComponent<CellSkillUI>();
  cell->_btn = s::MakeButton(&root, "_btn", {0, 0}, size);
  cell->_imgSideBg = s::Icon(&root, "_imgSideBg", {0, 0}, size);
  cell->_imgSkillIcon = s::Icon(&root, "_imgSkillIcon", {0, 10}, {100, 100});
  cell->_txtLevel = s::Label(&root, "_txtLevel", {0, -40}, {140, 30});
  cell->_txtCnt = s::Label(&root, "_txtCnt", {0, -64}, {140, 26});
  cell->_sldExp = kelvaris::scenes::MakeBar("sldExp", &root, {130, 12}, {0, -64});
  // Created last so that the selection mark is drawn over the other parts.
  cell->_goSelect = s::Icon(&root, "_goSelect", {0, 0}, size)->gameObject();
  cell->_goSelect->SetActive(false);
}
