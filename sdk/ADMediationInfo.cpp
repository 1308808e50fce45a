/*
 * Holds the mediation record for the running engine, starts the ad SDK from it and serves the ids
 * of the group picked for the player. Init attaches the ready handler, hands over the key, starts
 * the SDK and picks the group that the id getters read. Its action waits in _completeCallBack
 * until OnCompletedInit takes it.
 */
#include "sdk/ADMediationInfo.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Services.h"
#include "sdk/FamilyPolicyInfo.h"
#include "sdk/Util.h"

namespace Zandrel {

namespace {

// The record is held by an engine system rather than a static, so it belongs to one engine and
// another engine loads its own.
struct Holder : engine::EngineSystem {
  explicit Holder(engine::Engine&) {}
  std::unique_ptr<ADMediationInfo> record;
};

// The group name is the prefix of its fields, as in "_androidAdUnitAdult._bannerId".
ADIDGroup LoadGroup(const AssetFields& fields, const std::string& name) {
  ADIDGroup group;
  group._bannerId = fields.Key(name + "._bannerId");
  group._interstitialIds = fields.Keys(name + "._interstitialIds");
  group._rewardedAdIds = fields.Keys(name + "._rewardedAdIds");
  return group;
}

}  // namespace

ADMediationInfo& ADMediationInfo::Instance() {
  auto& holder = engine::Engine::Require().System<Holder>();
  if (!holder.record) {
    holder.record = Util::LoadAsset<ADMediationInfo>(_assetName);
    // Keeping an empty record after a failed load means that the load is not tried again and
    // callers always get a valid reference.
    if (!holder.record) holder.record = std::make_unique<ADMediationInfo>();
  }
  return *holder.record;
}

void ADMediationInfo::Load(const AssetFields& fields) {
  _sdkKey = fields.Key("_sdkKey");
  _androidAdUnitMiner = LoadGroup(fields, "_androidAdUnitMiner");
  _androidAdUnitAdult = LoadGroup(fields, "_androidAdUnitAdult");
  _iOSAdUnitMiner = LoadGroup(fields, "_iOSAdUnitMiner");
  _iOSAdUnitAdult = LoadGroup(fields, "_iOSAdUnitAdult");
  _loadWaitingLimitTime = fields.Float("_loadWaitingLimitTime", kDefaultLoadWaitingLimitTime);
}

void ADMediationInfo::Init(std::function<void(MediationType)> complete) {
  _completeCallBack = std::move(complete);
  std::shared_ptr<engine::services::AdMediation> sdk =
      engine::services::Services::Current().GetShared<engine::services::AdMediation>();
  // One ready handler per SDK: each Init's action then runs once, not once per earlier Init.
  if (!_handlers.AttachedTo(sdk)) {
    _handlers.Attach(sdk);
    _handlers.Add(&engine::services::AdMediation::Initialized, [this] { OnCompletedInit(); });
  }
  sdk->SetSdkKey(_sdkKey);
  sdk->Initialize();
  // Picked on every Init, so a changed age takes effect at the next call.
  _targetAdGroup = FamilyPolicyInfo::Instance().IsCOPPAUser() ? _androidAdUnitMiner : _androidAdUnitAdult;
}

void ADMediationInfo::OnCompletedInit() {
  // Taken out and cleared before the call, so an action that calls Init again does not have its
  // new action wiped, and a second ready report finds nothing to run.
  std::function<void(MediationType)> complete = std::move(_completeCallBack);
  _completeCallBack = nullptr;
  if (complete) complete(kMediation);
}

std::string ADMediationInfo::GetBannerID() const { return _targetAdGroup ? _targetAdGroup->_bannerId : std::string(); }

std::vector<std::string> ADMediationInfo::GetInterstitialID() const {
  return _targetAdGroup ? _targetAdGroup->_interstitialIds : std::vector<std::string>();
}

std::vector<std::string> ADMediationInfo::GetRewardID() const {
  return _targetAdGroup ? _targetAdGroup->_rewardedAdIds : std::vector<std::string>();
}

}  // namespace Zandrel
