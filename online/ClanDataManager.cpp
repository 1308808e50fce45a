/*
 * Fetches the player's clan and membership from the server and keeps them for others to read.
 * Storing a clan, by load or by setter, rebuilds the table of bonuses, while an answer without a
 * clan clears clan, membership and online set and leaves the table alone. The online set is also
 * emptied by a timer in Update, which runs independently of the loads.
 */
#include "online/ClanDataManager.h"

#include <utility>

#include "data/player/MNData.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/LanguageID.h"
#include "framework/Quissen/Utils.h"
#include "online/NetworkManager.h"
#include "ui_kit/ToastPop.h"

void ClanDataManager::ClanData(std::optional<::ClanData> value) {
  myClanData = std::move(value);
  UpdatePassiveAbility();
}

// The callback may run before this returns, when there is no network manager. The answer may also
// come after this object is gone: the reference then yields null, nothing is stored, and the
// callback is still told the outcome.
void ClanDataManager::LoadClanInfo(std::function<void(bool)> callback) {
  auto network = NetworkManager::Instance();
  if (!network) {
    if (callback) callback(false);
    return;
  }
  engine::Ref<ClanDataManager> self(this);
  network->GetClanLobbyInfo(
      [self, callback = std::move(callback)](NetworkState state, std::optional<ClanLobbyInfo> info) {
        ClanDataManager* manager = self.get();
        if (state == NetworkState::ERROR) {
          ToastPop::ShowPop(LanguageID::local_304, Duration::NORMAL);
          if (callback) callback(false);
          return;
        }
        if (manager && info) {
          if (info->clanInfo) {
            manager->myClanData = std::move(info->clanInfo);
            manager->UpdatePassiveAbility();
            manager->myClanMemberData = std::move(info->clanMemberInfo);
            if (MNData* data = MNData::ins.get(); data && data->userData.reqJoinClanId != 0) {
              // A clan arrived: the pending request is over. Saved with the next change of the record.
              data->userData.reqJoinClanId = 0;
              data->userData.reqJoinOrderId = 0;
              data->userData.reqClanName = std::string();
            }
          } else {
            manager->myClanData.reset();
            manager->myClanMemberData.reset();
            manager->ClearOnlineMemeber();
          }
        }
        if (callback) callback(true);
      });
}

// defaultAttendanceExp is read only here, so a later change of it counts from the next rebuild.
void ClanDataManager::UpdatePassiveAbility() {
  passiveAbility.clear();
  for (ClanPassiveType type :
       {ClanPassiveType::None, ClanPassiveType::ClanMemberMaxInc, ClanPassiveType::ClanAttandanceRewardInc,
        ClanPassiveType::TrophyRewardInc, ClanPassiveType::CrownRewardInc, ClanPassiveType::ClanBattleRewardInc}) {
    passiveAbility[type] = 0.0f;
  }
  passiveAbility[ClanPassiveType::ClanAttandanceRewardInc] = static_cast<float>(defaultAttendanceExp);
}

// Before the first rebuild the table is empty and every type gives 0.
float ClanDataManager::GetPassiveValue(ClanPassiveType type) const {
  auto it = passiveAbility.find(type);
  return it == passiveAbility.end() ? 0.0f : it->second;
}

void ClanDataManager::SetTierColor(engine::ui::Text& text, int32_t tier) {
  const char* hex = tier == 9 ? "#008E1FFF" : tier == 10 ? "#1275C0FF" : "#53565CFF";
  if (auto color = Quissen::Utils::ColorFromHTMLString(hex)) text.SetColor(*color);
}

// The period is fixed, not counted per member: someone added at 9.9 s is forgotten about 0.1 s
// later.
void ClanDataManager::Update() {
  onlineMemberClearTicker -= engine::Time::unscaledDeltaTime();
  if (onlineMemberClearTicker <= 0.0f) {
    ClearOnlineMemeber();
    onlineMemberClearTicker = 10.0f;
  }
}
