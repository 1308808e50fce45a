#pragma once
// Turns a legacy account into the current records: picks the legacy source (the legacy server's answer
// or the device's legacy records), sells surplus low-grade items, repairs and completes the records,
// refunds low-grade ultra-enhancement in jewels, hands everything to the player-data store and lets it
// save and upload all of it in one request. A component of the intro scene, run once per sign-in of a
// legacy account.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "data/player/BattleData.h"
#include "data/player/CompensationEnhanceData.h"
#include "data/player/UserItemData.h"
#include "data/player/UserPetData.h"
#include "data/player/UserRelicsData.h"
#include "data/player/UserSkillData.h"
#include "data/player/legacy/LegacyServerUserDataResponse.h"
#include "data/player/legacy/UserData.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class UserDataConverter : public engine::Component {
 public:
  // Device keys of the legacy records and settings.
  static constexpr std::string_view kUserDataKey = "USER_DATA";
  static constexpr std::string_view kBattleDataKey = "BTTLE_DATA";
  static constexpr std::string_view kItemDataKey = "USER_ITEM_DATA";
  static constexpr std::string_view kRelicsDataKey = "USER_RELICS_DATA";
  static constexpr std::string_view kPetDataKey = "USER_PET_DATA";
  static constexpr std::string_view kSkillDataKey = "USER_SKILL_DATA";

  // The scene's dialogs. accountSelect shows the account choice with the server and the device level
  // and answers 0 (server) or 1 (device); saleNotice shows the item-sale notice and runs its argument
  // at the button. Without a choice dialog no choice is made (the device records win); without a
  // notice the sale goes on at once.
  std::function<void(int32_t serverLevel, int32_t localLevel, std::function<void(int32_t)> answer)> accountSelect;
  std::function<void(std::function<void()> onButton)> saleNotice;
  // The current sign-in is the guest provider; unset counts as guest.
  std::function<bool()> isGuestSignIn;

  // The legacy server answer while it is the chosen source, else null.
  std::shared_ptr<LegacyServerUserDataResponse> serverUserData;
  // The legacy records being converted.
  std::shared_ptr<legacy::UserData> userData;
  std::shared_ptr<BattleData> battleData;
  std::shared_ptr<UserItemData> userItemData;
  std::shared_ptr<UserRelicsData> userRelicsData;
  std::shared_ptr<UserPetData> userPetData;
  std::shared_ptr<UserSkillData> userSkillData;
  // The refund record being built.
  std::shared_ptr<CompensationEnhanceData> compEnData;
  std::function<void(bool)> finishCallback;
  // Refund jewels per ultra-enhancement level for item grades 0, 1, 2.
  std::vector<int32_t> jewelLegend{1, 2, 3};

  // Starts the conversion of the answer (null or partly empty: the missing records come from the
  // device or their defaults); the answer's records themselves are repaired and handed over.
  // finishCallback runs once with the result of the final upload (false at once without a store or
  // while a conversion runs), unless the store's answer restarts the app. On success
  // MNData::IsDataLoaded is set.
  void Convert(std::shared_ptr<LegacyServerUserDataResponse> data, std::function<void(bool)> finishCallback);

  // The answer holds a legacy user record that was saved at least once.
  static bool IsValidJsonData(const LegacyServerUserDataResponse* answer);
  // The skill type of the spec skill row with that id; -1 (logged) when there is none.
  int32_t GetSkillType(int32_t skillId) const;
  // The current preset of the legacy item record; 0 without one.
  int32_t GetUserEqSlotIdx() const { return userItemData ? userItemData->_eqSlotIdx : 0; }

  // Only keys of the form the game stores are taken from the legacy preferences: upper-case letters,
  // digits and underscores, at most this long, and none of the store's own keys.
  static constexpr size_t kMaxEtcKeyLength = 64;
  static bool IsWritableEtcKey(std::string_view key);

 private:
  void AccountSelect();
  void SourceAndFlags(bool choiceMade);
  void ConvertItemSell();
  void Prepare();
  void HandOver();
  engine::Routine SaveAtEndOfFrame();
  void LoadRecords(std::shared_ptr<UserSkillData> deviceSkill);

  static const LegacyServerUserDataList* ServerList(const LegacyServerUserDataResponse* answer);
  static const legacy::UserData* ServerUser(const LegacyServerUserDataResponse* answer);
  void PrepareUser(bool fromDevice);
  void PrepareBattle();
  void PrepareRelics();
  void PreparePets();
  void PrepareSkills();

  bool running_ = false;
};
