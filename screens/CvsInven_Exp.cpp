#include <string>

#include "battle/feedback/ExpGetPop.h"
#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "screens/CvsInven.h"

void CvsInven::GetExp(int32_t amount) {
  if (amount <= 0) return;
  MNData* data = MNData::ins.get();
  if (!data) {
    // Nothing could be added: showing the gain would tell the player something that did not happen.
    Debug::LogError("CvsInven::GetExp: no player data to add " + std::to_string(amount) + " experience to");
    return;
  }
  ExpGetPop::ShowPop(amount);
  data->AddExp(amount);
  data->SaveUserDataLocal();
}
