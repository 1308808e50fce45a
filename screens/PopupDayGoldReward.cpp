/*
 * Adds a fixed amount of gold to the player for a day claim and saves the user record straight
 * after.
 */
#include "screens/PopupDayGoldReward.h"

#include "data/player/MNData.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"

// Without player data no days are left.
int32_t PopupDayGoldReward::DaysLeft() const { return MNData::ins ? MNData::ins->GetAdsDay() : 0; }

void PopupDayGoldReward::Draw() {
  if (engine::ui::Text* gold = _goldCnt.get()) gold->SetText("x" + kelvaris::Util::GetDamageText(kGold));
}

void PopupDayGoldReward::Grant() {
  MNData* data = MNData::ins.get();
  data->AddGold(kGold, true);
  data->SaveUserDataLocal();
}
