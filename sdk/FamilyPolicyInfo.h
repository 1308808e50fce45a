#pragma once
// The age gate's settings record "sdk.FamilyPolicyInfo" and its answers from the stored age: whether the
// player counts as a child (COPPA) or under the European data-protection age (GDPR), and the ad content
// rating. While the policy service has not asked for the age check in this run every answer is the
// adult one.
#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/Util.h"

namespace Zandrel {

class FamilyPolicyInfo {
 public:
  static constexpr std::string_view kAssetName = "FamilyPolicyInfo";
  // The stored age, a plain preference int (0: never asked).
  static constexpr std::string_view kUserAgeKey = "google_fam_user_age";
  // The age reported when the service asks for no age check.
  static inline int32_t WorldAgeRecord = 150;

  static FamilyPolicyInfo& Instance() { return Util::LoadedAsset<FamilyPolicyInfo>(kAssetName); }

  void Load(const AssetFields& fields);
  // The product address is the one in use.
  void Init() { _serverUrl = _productUrl; }

  const std::string& StudioId() const { return _studioId; }
  const std::string& AppId() const { return _appId; }
  int32_t AllowedUserAge() const { return _allowedUserAge; }
  const std::string& ServerUrl() const { return _serverUrl; }

  // The service asked for the age check in this run; not stored.
  bool EnabledFamilyPolicy = false;

  static int32_t GetUserAge();
  // Stores the age and flushes the store.
  static void SaveUserAge(int32_t age);

  // A stored age of 0 counts as under both thresholds.
  bool IsCOPPAUser() const { return EnabledFamilyPolicy && GetUserAge() < _COPPA_AGE; }
  bool IsGDPRUser() const { return EnabledFamilyPolicy && GetUserAge() < _GDPR_AGE; }
  // 0..2 "", 3..6 "G", 7..11 "PG", 12..17 "T", 18 and above "MA"; "MA" while disabled.
  std::string UserAdRating() const;

 private:
  std::string _studioId;
  std::string _appId;
  std::string _productUrl;
  std::string _developmentUrl;
  int32_t _allowedUserAge = 13;
  int32_t _COPPA_AGE = 13;
  int32_t _GDPR_AGE = 16;
  std::string _serverUrl;
};

}  // namespace Zandrel
