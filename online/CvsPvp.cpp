/*
 * Builds the arena HUD and keeps it in step with the match that the stage controller holds. Build
 * makes the object tree and fills the references that the other methods use. Sync picks a layout
 * and binds its bars once per call, while FixedUpdate polls the match for the time and damage
 * texts. Showing the canvas is a separate step, so a match calls Show as well as Sync.
 */
#include "online/CvsPvp.h"

#include <string>

#include "battle/units/HeroEntity.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "flow/MNGame.h"
#include "framework/LanguageManager.h"
#include "framework/Util.h"
#include "online/PvpController.h"
#include "online/UIPvpStatusBar.h"

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.get()) o->SetActive(active);
}

// Null stands for both a missing stage and a stage without a match. The pointer is borrowed from
// the stage's controller, so callers fetch it anew instead of keeping it.
const PvpController* RunningMatch() {
  const MNGame* game = MNGame::ins.get();
  return game ? game->pvpController.get() : nullptr;
}

std::vector<engine::Ref<UIPvpStatusBar>> BuildBars(engine::SceneObject* root, int32_t count) {
  std::vector<engine::Ref<UIPvpStatusBar>> bars;
  for (int32_t i = 0; i < count; ++i) {
    engine::SceneObject* bar = engine::SceneObject::CreateUI("Bar" + std::to_string(i), root);
    bars.emplace_back(bar->AddComponent<UIPvpStatusBar>());
  }
  return bars;
}

}  // namespace

// A lookup that finds no canvas is not remembered as final: the next call tries again.
engine::ui::Canvas* CvsPvp::Cvs() {
  if (!cvs) cvs = gameObject()->GetComponent<engine::ui::Canvas>();
  return cvs.get();
}

CvsPvp* CvsPvp::Show() {
  gameObject()->SetActive(true);
  if (engine::ui::Canvas* canvas = Cvs()) canvas->SetEnabled(true);
  return this;
}

CvsPvp* CvsPvp::Hide() {
  if (engine::ui::Canvas* canvas = Cvs()) canvas->SetEnabled(false);
  return this;
}

void CvsPvp::ShowCounter() { SetActive(counterUI, true); }

void CvsPvp::HideCounter() { SetActive(counterUI, false); }

// Reads the enrolled fighters as they are now, so enrolment has to come first and a later change
// needs another call.
void CvsPvp::Sync() {
  const PvpController* match = RunningMatch();
  if (!match) {
    Debug::LogWarning("CvsPvp: no match to show");
    return;
  }
  const bool royale = match->pvpType() == PvpType::BattleRoyale;
  SetActive(oneOnOneUIRoot, !royale);
  SetActive(battleRoyaleUIRoot, royale);
  const auto& bars = royale ? battleRoyalePvpUIs : oneOnOnePvpUIs;
  const auto& fighters = match->GetEntities();
  // The extra 1 is the player's hero. Two bars hold one enrolled fighter (1 + 1 = 2); with two
  // fighters the sum is 3, and the second gets no bar.
  if (fighters.size() + 1 > bars.size()) Debug::LogWarning("CvsPvp: more fighters than status bars");
  for (size_t i = 0; i < bars.size(); ++i) {
    UIPvpStatusBar* bar = bars[i].get();
    if (!bar) continue;
    // Slot 0 is handled first because i is unsigned and i - 1 would wrap to a huge index.
    if (i == 0) {
      bar->Bind(MNGame::StageHero());
    } else if (i - 1 < fighters.size()) {
      bar->Bind(fighters[i - 1].get());
    }
  }
}

void CvsPvp::Start() {
  if (engine::ui::Canvas* canvas = Cvs()) canvas->SetEnabled(false);
}

void CvsPvp::FixedUpdate() {
  const PvpController* match = RunningMatch();
  if (!match) return;
  if (engine::ui::Text* damage = _txtTotalDamage.get()) {
    const bool training = match->pvpType() == PvpType::Training;
    const int8_t mode = training ? 1 : 0;
    // Outside training the empty text is written once, when the mode changes; in training a
    // changed total also triggers a write.
    if (damageMode_ != mode || (training && shownDamage_ != match->TotalDamage)) {
      std::string text;
      if (training) {
        auto lm = LanguageManager::Instance();
        text = (lm ? lm->GetText("local_279") : std::string()) + ": " +
               kelvaris::Util::GetThousandCommaText(match->TotalDamage);
      }
      damage->SetText(std::move(text));
      damageMode_ = mode;
      shownDamage_ = match->TotalDamage;
    }
  }
  if (engine::ui::Text* time = timeLimitText.get()) {
    // shownTime_ starts at 0, so without the flag a limit of 0 would look already shown and never
    // be written.
    if (!timeShown_ || shownTime_ != match->TimeLimit) {
      time->SetText(engine::text::ToString(match->TimeLimit, "N0"));
      shownTime_ = match->TimeLimit;
      timeShown_ = true;
    }
  }
}

CvsPvp* CvsPvp::Build(engine::SceneObject* parent) {
  engine::SceneObject* root = engine::SceneObject::CreateUI("CvsPvp", parent);
  // Added to the same object as the HUD component, which is where Cvs() looks for it.
  root->AddComponent<engine::ui::Canvas>();
  engine::SceneObject* counter = engine::SceneObject::CreateUI("CounterUI", root);
  counter->SetActive(false);
  auto* time = engine::SceneObject::CreateUI("TimeLimitText", root)->AddComponent<engine::ui::Text>();
  auto* damage = engine::SceneObject::CreateUI("TxtTotalDamage", root)->AddComponent<engine::ui::Text>();
  engine::SceneObject* one = engine::SceneObject::CreateUI("OneOnOneUIRoot", root);
  engine::SceneObject* royale = engine::SceneObject::CreateUI("BattleRoyaleUIRoot", root);
  auto* hud = root->AddComponent<CvsPvp>();
  hud->counterUI = counter;
  hud->timeLimitText = time;
  hud->_txtTotalDamage = damage;
  hud->oneOnOneUIRoot = one;
  hud->battleRoyaleUIRoot = royale;
  hud->oneOnOnePvpUIs = BuildBars(one, kOneOnOneBars);
  hud->battleRoyalePvpUIs = BuildBars(royale, kBattleRoyaleBars);
  return hud;
}
