#pragma once
// The stage controller's pool of the arena opponent's hero ("AIHero") and pet ("Pet_20"); no static
// reference.
#include <string_view>

#include "data/player/MNDummyData.h"
#include "engine/core/SceneObject.h"
#include "framework/MNPool.h"

class AIEntity;

class MNHeroPool : public MNPool {
 public:
  using MNPool::MNPool;

  static constexpr std::string_view kAIHero = "AIHero";
  static constexpr std::string_view kAIPet = "Pet_20";

  // The "AIHero" template onto root: the opponent's own data model, then the opponent (Unit: AIEntity or
  // a class built on it) on the arena's team as a hero, bound to that model. The look and the circles are
  // root's children, built before (the unit finds "Skeleton", "AtkColl", "HitColl" and "HpBar" when it
  // wakes); their layers follow the team.
  template <class Unit = AIEntity>
  static Unit* BuildAIHero(engine::SceneObject& root) {
    // The model first: it copies the player's record when it wakes, before the opponent's enable reads it.
    auto* model = root.AddComponent<MNDummyData>();
    Unit* ai = root.AddComponent<Unit>();
    BindAIHero(*ai, model);
    return ai;
  }

 private:
  static void BindAIHero(AIEntity& ai, MNDummyData* model);
};
