#include "online/PvpController.h"

#include "battle/units/AIEntity.h"
#include "battle/units/EnemyEntity.h"
#include "battle/units/MNEntity.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/MNGame.h"
#include "screens/CvsInven.h"

PvpController::PvpController(eStageType stageType)
    : pvpType_(stageType == eStageType::PVPRoomMulti ? PvpType::BattleRoyale
               : stageType == eStageType::Training   ? PvpType::Training
                                                     : PvpType::OneOnOne) {
  if (pvpType_ == PvpType::BattleRoyale) PositionIndex = engine::Random::Default().Range(0, 4);
  // pending: the time limit and the lists
}

void PvpController::EnrollEntity(AIEntity* ai) {
  // pending: the death hook and the count-in once the field is full
  enrolledAi.emplace_back(ai);
}

void PvpController::EnrollEntity(EnemyEntity* dummy) {
  // pending: the damage total and the count-in
  enrolledDummy = dummy;
}

void PvpController::OnEntityDead(HeroEntity* hero) {
  // pending: the death order and the finish with one fighter left
  deadFighters.emplace_back(hero);
}

void PvpController::SetPvpToFinished() {
  // pending: the time scale, the camera, the result popup, the fighters' skills, the PvP HUD
  pvpState_ = PvpState::Finished;
  MNGame* game = MNGame::ins.get();
  // Keeps this controller alive to the end of the call once the stage controller lets go of it.
  std::shared_ptr<PvpController> keep;
  if (game && game->pvpController.get() == this) keep = std::move(game->pvpController);
  if (CvsInven* inven = CvsInven::ins.get()) {
    if (engine::ui::Canvas* canvas = inven->_canvas.get()) canvas->SetEnabled(true);
    if (engine::ui::CanvasGroup* group = inven->_canvasGroup.get()) {
      group->SetInteractable(true);
      group->SetBlocksRaycasts(true);
      engine::tween::FadeAlpha(group, 1.0f, MNGame::kCanvasFadeTime);
    }
  }
  if (MNEntity* entities = MNEntity::ins.get()) entities->RemoveAllEnemy();
  if (game) game->EndStage(true);
}
