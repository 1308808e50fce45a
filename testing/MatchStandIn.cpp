#include "testing/MatchStandIn.h"

#include <algorithm>

#include "battle/units/HeroEntity.h"
#include "engine/core/SceneObject.h"

namespace kelvaris::testing {

MatchStandIn::MatchStandIn(std::vector<HeroEntity*> fighters) {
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
      if (readyTime_ + 1e-4f < kCountIn) return;
      phase_ = Phase::Fight;
      for (Bound& b : fighters_) {
        if (HeroEntity* hero = b.hero.get()) hero->UnFreeze();
      }
      return;
    case Phase::Fight:
      fightTime_ += dt;
      if (Alive() <= 1 || fightTime_ + 1e-4f >= kTimeLimit) phase_ = Phase::Finished;
      return;
    case Phase::Finished:
      return;
  }
}

}  // namespace kelvaris::testing
