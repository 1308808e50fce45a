/*
 * Adds the day's jewels and saves the user record at once; without player data, no days are left.
 */
#include "screens/PopupDayJewelReward.h"

#include "data/player/MNData.h"

int32_t PopupDayJewelReward::DaysLeft() const { return MNData::ins ? MNData::ins->GetJewelDay() : 0; }

void PopupDayJewelReward::Grant() {
  MNData* data = MNData::ins.get();
  data->AddJewel(kJewels, true, eGemConsumWhere::NONE);
  data->SaveUserDataLocal();
}
