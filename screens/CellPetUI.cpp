/*
 * Shows a player's pet entry as a button with frame, skeleton and two marks, leaving the picture
 * to CellPet::DressPet. Build creates the nodes and sets the references; Init then fills them and
 * clears the selection mark each time.
 */
#include "screens/CellPetUI.h"

#include <utility>

#include "data/player/SSPetData.h"
#include "data/spec/SpecPetMetaData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screens/CellPet.h"
#include "screens/ScreenBuild.h"

void CellPetUI::Init(std::shared_ptr<SSPetData> petData) {
  _petData = std::move(petData);
  // A missing entry gives a null row, so the one check below covers both and lv is read only from
  // a real entry.
  _specPet = _petData ? _petData->GetSpecPetData() : nullptr;
  if (_goSelect) _goSelect->SetActive(false);
  if (!_specPet) return;  // logged by the entry
  // This mark follows a level above 0, whereas CellPet asks IsPetEq.
  if (_goEq) _goEq->SetActive(_petData->lv > 0);
  CellPet::DressPet(*_specPet, _imgGradeBg.get(), _skeleton.get());
}

void CellPetUI::Build(engine::SceneObject& root) {
  namespace s = kelvaris::screens;
  const engine::Vector2 size = root.rectTransform()->sizeDelta();
  root.AddComponent<engine::ui::Image>();
  auto* cell = root.AddComponent<CellPetUI>();
  cell->_btn = root.AddComponent<engine::ui::Button>();
  cell->_imgGradeBg = s::Icon(&root, "_imgGradeBg", {0, 0}, size);
  cell->_skeleton = s::Node(&root, "_skeleton", {0, 0}, size)->AddComponent<engine::SkeletonGraphic>();
  cell->_goEq = s::Icon(&root, "_goEq", {-size.x * 0.35f, -size.y * 0.35f}, {30, 30})->gameObject();
  cell->_goSelect = s::Icon(&root, "_goSelect", {0, 0}, size)->gameObject();
  cell->_goEq->SetActive(false);
  cell->_goSelect->SetActive(false);
}
