/*
 * Runs an arena match as a one-way state machine that moves only when Step is called. Deaths
 * arrive through OnDead and set the order, while the end of the fight is decided by polling the
 * fighters themselves.
 */
#include "testing/MatchStandIn.h"

#include <algorithm>

#include "battle/units/HeroEntity.h"
#include "engine/core/SceneObject.h"
#include "online/PvpController.h"

namespace kelvaris::testing {

MatchStandIn::MatchStandIn(PvpController* controller, std::vector<HeroEntity*> fighters) : controller_(controller) {
  if (controller_) controller_->SetState(PvpState::Ready);
  for (HeroEntity* hero : fighters) {
    if (!hero) continue;
    const int handle = hero->OnDead.Add([this](HeroEntity* dead) {
      if (std::find(deaths_.begin(), deaths_.end(), dead) == deaths_.end()) deaths_.push_back(dead);
    });
    fighters_.push_back({hero, handle});
  }
}

MatchStandIn::~MatchStandIn() {
  for (Bound& b : fighters_) {
    // The handler captures this, so it must not outlast the match; a fighter already gone reads as
    // null and is skipped.
    if (HeroEntity* hero = b.hero.get()) hero->OnDead.Remove(b.handle);
  }
}

int32_t MatchStandIn::Alive() const {
  return static_cast<int32_t>(std::count_if(fighters_.begin(), fighters_.end(), [](const Bound& b) {
    const HeroEntity* hero = b.hero.get();
    return hero && !hero->IsDeath();
  }));
}

void MatchStandIn::Step(float dt) {
  switch (phase_) {
    case Phase::Ready:
      readyTime_ += dt;
      // The tolerance absorbs rounding in the summed frame times: 2.99995 s already counts as 3.
      if (readyTime_ + 1e-4f < kCountIn) return;
      Enter(Phase::Fight);
      for (Bound& b : fighters_) {
        if (HeroEntity* hero = b.hero.get()) hero->UnFreeze();
      }
      return;
    case Phase::Fight:
      fightTime_ += dt;
      // Checked from the first step after the release, so a match of one fighter ends there.
      if (Alive() <= 1 || fightTime_ + 1e-4f >= kTimeLimit) Enter(Phase::Finished);
      return;
    case Phase::Finished: return;
  }
}

void MatchStandIn::Enter(Phase phase) {
  phase_ = phase;
  if (!controller_) return;
  controller_->SetState(phase == Phase::Fight ? PvpState::Fight : PvpState::Finished);
}

}  // namespace kelvaris::testing
