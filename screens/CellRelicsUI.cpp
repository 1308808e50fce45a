/*
 * Keeps a relic entry and lets CellRelics::DrawImages paint it, so this smaller cell follows the
 * same icon, background and badge rules.
 */
#include "screens/CellRelicsUI.h"

#include <utility>

#include "data/player/SSRelicsData.h"
#include "engine/core/Debug.h"
#include "screens/CellRelics.h"

void CellRelicsUI::SetCellImage(std::shared_ptr<SSRelicsData> relicsData) {
  if (!relicsData) {
    Debug::LogWarning("CellRelicsUI: no relic entry to draw");
    return;
  }
  _relicsData = std::move(relicsData);
  CellRelics::DrawImages(_relicsData->idx, _imgIcon.get(), _imgGradeBg.get(), _imgSkill.get(), _goSkillRoot.get());
}
