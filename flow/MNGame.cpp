// The stage controller's steps that need the units and the HUD.
#include "flow/MNGame.h"

#include "battle/units/HeroEntity.h"
#include "flow/CvsInGame.h"

bool MNGame::IsHeroDeath() const {
  const HeroEntity* hero = _heroEntity.get();
  return hero && hero->IsDeath();
}

void MNGame::AddSetItemCow() {
  ++_setItemCnt;
  if (CvsInGame* hud = CvsInGame::ins.get()) hud->RefreshCowRoomUI(false);
}
