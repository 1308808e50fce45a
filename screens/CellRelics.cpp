/*
 * Draws a relic into the cell's widgets, either from the player's entry or from a bare id and
 * level. Both Init overloads and SetCellImage finish in the static DrawImages, which looks up the
 * table row and sets the images; only the entry-based Init also works out ownership, copies and
 * the equipped mark. Build creates the widget tree and fills the same refs the drawing code reads,
 * and RegisterPrefab registers Build as the template. Most widgets are checked before use, so a
 * cell with fewer parts can share this code.
 */
#include "screens/CellRelics.h"

#include <string>
#include <utility>

#include "data/player/MNData.h"
#include "data/player/SSRelicsData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/MNRes.h"
#include "screens/ScreenBuild.h"
#include "screens/ScreenViews.h"

namespace {

using kelvaris::screens::Show;

std::string LevelText(int32_t lv) { return "<color=orange>Lv." + std::to_string(lv) + "</color>"; }

}  // namespace

// The icon is set before the row lookup, so an id without a row still changes the icon, while the
// background, the badge and its root keep what they showed before.
bool CellRelics::DrawImages(int32_t idx, engine::ui::Image* icon, engine::ui::Image* gradeBg, engine::ui::Image* skill,
                            engine::SceneObject* skillRoot) {
  const MNRes* res = MNRes::ins.get();
  if (icon && res) icon->SetSprite(res->GetRelicsIcon(idx));
  auto spec = SpecDataManager::Instance();
  auto row = spec ? spec->GetSpecRelicsData(idx) : nullptr;
  if (!row) return false;
  if (res) {
    // The lookup is shifted down by one: a relic of grade 3 asks for background 2.
    if (gradeBg) gradeBg->SetSprite(res->GetItemGradeBg(row->grade - 1));
    if (skill && row->skillId >= 0) {
      // A value1 of -1 takes the badge from the relic skill icons, any other value from the
      // ordinary skill icons; skillId is the index in both cases.
      skill->SetSprite(row->value1 == -1 ? res->GetRelicsSkillIcon(row->skillId) : res->GetSkillIcon(row->skillId));
    }
  }
  // Set in both directions, because a reused cell may still show the badge of the relic drawn
  // before. A negative skillId means no badge.
  if (skillRoot) skillRoot->SetActive(row->skillId >= 0);
  return true;
}

engine::ui::Button* CellRelics::Button() {
  // Looked up on first use and then kept. The result is null when the object has no button, and
  // the next call searches again.
  if (!_btnCell) _btnCell = GetComponent<engine::ui::Button>();
  return _btnCell.get();
}

// The marks are first drawn from the entry, then info and uiFx switch some off, so those two
// blocks have to stay after the general drawing.
void CellRelics::Init(std::shared_ptr<SSRelicsData> relicsData, bool info, bool uiFx) {
  if (!relicsData) {
    Debug::LogWarning("CellRelics: no relic entry; the cell is hidden");
    gameObject()->SetActive(false);
    return;
  }
  _relicsData = std::move(relicsData);
  const SSRelicsData& relic = *_relicsData;
  gameObject()->SetActive(true);
  // Level 0 stands for a relic the player does not own: the lock shows and the level is hidden.
  const bool owned = relic.lv != 0;
  const MNData* data = MNData::ins.get();
  Show(_goLock, !owned);
  Show(_goEq, data && data->IsRelicsEq(_relicsData));
  Show(_goLvRoot, owned);
  const int32_t need = relic.GetNeedCnt();
  if (_txtCnt) _txtCnt->SetText(std::to_string(relic.cnt) + "/" + std::to_string(need));
  if (engine::ui::Slider* bar = _sldExp.get()) {
    // A need of 0 only comes with a missing row (logged there); the bar then stays empty.
    bar->SetValueWithoutNotify(need > 0 ? static_cast<float>(relic.cnt) / static_cast<float>(need) : 0.0f);
  }
  if (_txtLevel) _txtLevel->SetText(LevelText(relic.lv));
  if (info) {
    Show(_goEq, false);
    Show(_goSelect, false);
  }
  Button();
  DrawImages(relic.idx, _imgIcon.get(), _imgGradeBg.get(), _imgSkill.get(), _goSkillRoot.get());
  if (uiFx) {
    if (_sldExp) _sldExp->gameObject()->SetActive(false);
    Show(_goSelect, false);
    Show(_goEq, false);
    Show(_goLock, false);
    Show(_goLvRoot, false);
  } else if (_sldExp) {
    // A cell drawn earlier with uiFx has its bar switched off, so an ordinary draw must bring it
    // back. The lock, equipped and level marks already got their state above.
    _sldExp->gameObject()->SetActive(true);
  }
}

// Leaves _relicsData, the lock, the copy count and the bar as they were, since an id and a level
// say nothing about them.
void CellRelics::Init(int32_t idx, int32_t lv) {
  auto spec = SpecDataManager::Instance();
  if (!spec || !spec->GetSpecRelicsData(idx)) {
    Debug::LogWarning("CellRelics: relic " + std::to_string(idx) + " has no table row; the cell is hidden");
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  Show(_goLvRoot, true);
  if (_txtLevel) _txtLevel->SetText(LevelText(lv));
  Show(_goEq, false);
  Show(_goSelect, false);
  Button();
  DrawImages(idx, _imgIcon.get(), _imgGradeBg.get(), _imgSkill.get(), _goSkillRoot.get());
}

// Unlike Init, this neither activates nor hides the cell and leaves the marks alone; a null entry
// keeps the previous picture.
void CellRelics::SetCellImage(std::shared_ptr<SSRelicsData> relicsData) {
  if (!relicsData) {
    Debug::LogWarning("CellRelics: no relic entry to draw");
    return;
  }
  _relicsData = std::move(relicsData);
  DrawImages(_relicsData->idx, _imgIcon.get(), _imgGradeBg.get(), _imgSkill.get(), _goSkillRoot.get());
}

void CellRelics::SetVisible(bool visible) {
  // Only the image components are switched, not their objects, so the badge root keeps the active
  // state DrawImages gave it.
  for (const auto* image : {&_imgIcon, &_imgGradeBg, &_imgSkill}) {
    if (engine::ui::Image* img = image->get()) img->SetEnabled(visible);
  }
  Show(fxGet, visible);
}

void CellRelics::Build(engine::SceneObject& root) {
  namespace s = kelvaris::screens;
  using engine::Vector2;
  const Vector2 size{120, 120};
  root.rectTransform()->SetSizeDelta(size);
  // The button takes the whole cell and sits first, so every mark is drawn over it.
  auto* cell = root.AddComponent<CellRelics>();
  cell->_btnCell = s::MakeButton(&root, "_btnCell", {0, 0}, size);
  cell->_imgGradeBg = s::Icon(&root, "_imgGradeBg", {0, 0}, size);
  cell->_imgIcon = s::Icon(&root, "_imgIcon", {0, 0}, {90, 90});
  cell->_goSkillRoot = s::Node(&root, "_goSkillRoot", {-40, 40}, {36, 36});
  cell->_imgSkill = s::Icon(cell->_goSkillRoot.get(), "_imgSkill", {0, 0}, {36, 36});
  cell->_goLvRoot = s::Node(&root, "_goLvRoot", {0, 40}, {100, 30});
  cell->_txtLevel = s::Label(cell->_goLvRoot.get(), "_txtLevel", {0, 0}, {100, 30});
  // The bar only shows; taps on it reach the cell.
  cell->_sldExp = s::MakeSlider(&root, "_sldExp", {0, -50}, {110, 20});
  cell->_sldExp->SetInteractable(false);
  // The count is a child of the bar, so hiding the bar for uiFx hides the count with it.
  cell->_txtCnt = s::Label(cell->_sldExp->gameObject(), "_txtCnt", {0, 0}, {110, 20});
  cell->_goEq = s::Icon(&root, "_goEq", {40, 40}, {30, 30})->gameObject();
  cell->_goSelect = s::Icon(&root, "_goSelect", {0, 0}, size)->gameObject();
  cell->_goSelect->SetActive(false);
  cell->_goLock = s::Icon(&root, "_goLock", {0, 0}, {50, 50})->gameObject();
  cell->fxGet = s::Icon(&root, "fxGet", {0, 0}, size)->gameObject();
  cell->fxGet->SetActive(false);
}

void CellRelics::RegisterPrefab() { engine::Resources::Register(kFxPoolKey, Build, true); }
