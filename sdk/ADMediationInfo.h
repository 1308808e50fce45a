#pragma once
// The mediation settings record "sdk.ADMediationInfo": the SDK key and the ad-unit ids of four groups
// (minors and everybody else, per platform). Init starts the SDK and picks the player's group; the
// key and every id are secrets, read through the key reader and never logged.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/AdMediation.h"
#include "sdk/ADIDGroup.h"
#include "sdk/MediationType.h"

namespace Zandrel {

class AssetFields;

class ADMediationInfo {
 public:
  // The resource name the record is loaded by: its own type name.
  static constexpr std::string_view _assetName = "ADMediationInfo";
  static constexpr std::string_view _extention = "asset";
  // The mediation service this record's SDK is.
  static constexpr MediationType kMediation = MediationType::MediationC;
  static constexpr float kDefaultLoadWaitingLimitTime = 8.0f;

  ADMediationInfo() = default;
  ADMediationInfo(const ADMediationInfo&) = delete;
  ADMediationInfo& operator=(const ADMediationInfo&) = delete;

  // The running engine's record, loaded on first use (empty when the settings hold none).
  static ADMediationInfo& Instance();

  void Load(const AssetFields& fields);

  // Starts the SDK with the key, then picks the group: the Android minors' one for a COPPA user, else
  // the adults'. complete runs once, when the SDK reports ready; a later Init replaces a waiting one.
  void Init(std::function<void(MediationType)> complete);
  // The SDK is ready: the waiting action runs, once.
  void OnCompletedInit();

  // Empty before a group is picked.
  std::string GetBannerID() const;
  std::vector<std::string> GetInterstitialID() const;
  std::vector<std::string> GetRewardID() const;
  float GetLoadWaitingLimitTime() const { return _loadWaitingLimitTime; }

  std::string _sdkKey;
  ADIDGroup _androidAdUnitMiner;
  ADIDGroup _androidAdUnitAdult;
  ADIDGroup _iOSAdUnitMiner;
  ADIDGroup _iOSAdUnitAdult;
  float _loadWaitingLimitTime = kDefaultLoadWaitingLimitTime;
  std::optional<ADIDGroup> _targetAdGroup;
  std::function<void(MediationType)> _completeCallBack;

 private:
  // The ready handler, on the SDK of the first Init (a replaced SDK gets its own at the next Init).
  engine::services::AdMediationHandlers _handlers;
};

}  // namespace Zandrel
