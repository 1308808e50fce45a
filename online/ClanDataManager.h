#pragma once
// The player's clan and membership, the clan's passive bonuses and the set of members seen online.
// Nothing in the game creates it yet.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "framework/SceneObjectSingleton.h"
#include "online/ClanPassiveType.h"
#include "online/ClanRecords.h"

namespace engine::ui {
class Text;
}

class ClanDataManager : public SceneObjectSingleton<ClanDataManager> {
 public:
  std::optional<::ClanData> myClanData;  // null without a clan
  std::optional<ClanMemberData> myClanMemberData;
  std::set<int32_t> onlineMemebers;
  bool rejectedJoinRequest = false;
  bool hasSendJoinMsg = false;
  std::map<ClanPassiveType, float> passiveAbility;
  int32_t defaultAttendanceExp = 0;  // a scene value
  float onlineMemberClearTicker = 10.0f;

  bool HasClan() const { return myClanData.has_value(); }
  const std::optional<::ClanData>& ClanData() const { return myClanData; }
  void ClanData(std::optional<::ClanData> value);
  const std::optional<ClanMemberData>& ClanUserData() const { return myClanMemberData; }
  void ClanUserData(std::optional<ClanMemberData> value) { myClanMemberData = std::move(value); }
  bool IsRejectJoinRequest() const { return rejectedJoinRequest; }
  void IsRejectJoinRequest(bool value) { rejectedJoinRequest = value; }
  bool HasSendJoinMsg() const { return hasSendJoinMsg; }
  void HasSendJoinMsg(bool value) { hasSendJoinMsg = value; }

  // Asks for the player's clan; false (after a toast) when the server could not answer.
  void LoadClanInfo(std::function<void(bool)> callback);
  // Every bonus 0 but the attendance bonus, whatever the clan's level.
  void UpdatePassiveAbility();
  float GetPassiveValue(ClanPassiveType type) const;

  void AddOnlineMember(int32_t uid) { onlineMemebers.insert(uid); }
  void RemoveOnlineMember(int32_t uid) { onlineMemebers.erase(uid); }
  bool IsOnlineMemeber(int32_t uid) const { return onlineMemebers.count(uid) != 0; }
  int32_t GetOnlineMemeberCount() const { return static_cast<int32_t>(onlineMemebers.size()); }
  void ClearOnlineMemeber() { onlineMemebers.clear(); }

  static void SetTierColor(engine::ui::Text& text, int32_t tier);
  void ShowClanErrorPop(int32_t errorCode) { (void)errorCode; }

 protected:
  // The online set is forgotten every 10 s of real time, also while the game is paused.
  void Update() override;
};
