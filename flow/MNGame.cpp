// The stage controller's steps that need the units and the HUD.
#include "flow/MNGame.h"

#include <string>
#include <string_view>

#include "battle/units/HeroEntity.h"
#include "engine/core/Debug.h"
#include "flow/CvsInGame.h"
#include "framework/MNHeroPool.h"

namespace {

engine::SceneObject* PopHeroPool(MNHeroPool* pool, std::string_view name) {
  if (!pool) {
    Debug::LogError("MNGame: no hero pool for " + std::string(name));
    return nullptr;
  }
  return pool->PopFromPool(name);
}

}  // namespace

bool MNGame::IsHeroDeath() const {
  const HeroEntity* hero = _heroEntity.get();
  return hero && hero->IsDeath();
}

void MNGame::AddSetItemCow() {
  ++_setItemCnt;
  if (CvsInGame* hud = CvsInGame::ins.get()) hud->RefreshCowRoomUI(false);
}

engine::SceneObject* MNGame::GetHero() { return PopHeroPool(_heroPool.get(), "AIHero"); }

engine::SceneObject* MNGame::GetPet() { return PopHeroPool(_heroPool.get(), "Pet_20"); }
