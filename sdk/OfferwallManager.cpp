/*
 * Leads the offer-wall SDK from the connection to the caller's answer. Start registers the
 * handlers before it connects, so the connection's answer finds them; that answer sets the privacy
 * flags, creates the placement and names the user. ShowOfferwall stores the caller's function and
 * asks for content, and the SDK's later events either show it or end in Finish. There is one
 * stored function and one placement for all requests, so answers cannot be told apart by request.
 * Update polls the balance once connected.
 */
#include "sdk/OfferwallManager.h"

#include <string>
#include <utility>

#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "sdk/Util.h"

using engine::services::Offerwall;

void OfferwallManager::Awake() {
  ins = this;
  engine::SceneObject::DontDestroyOnLoad(gameObject());
  // Read in Awake because Start already connects with the key.
  const Zandrel::AssetFields fields(kAssetName);
  _androidRealKey = fields.Key("AndroidRealKey");
  _iOSRealKey = fields.Key("IOSRealKey");
  offerwallId = fields.String("offerwallId");
}

void OfferwallManager::Start() {
  RegOfferwallCallbacks();
  Connect();
}

void OfferwallManager::OnDestroy() {
  UnregOfferwallCallbacks();
  // A newer manager may have taken over ins; destroying the older one must not clear it.
  if (ins.get() == this) ins = nullptr;
}

Offerwall& OfferwallManager::Sdk() { return engine::services::Services::Current().Get<Offerwall>(); }

void OfferwallManager::RegOfferwallCallbacks() {
  _handlers.Attach(engine::services::Services::Current().GetShared<Offerwall>());
  _handlers.Add(&Offerwall::ConnectSucceeded, [this] {
    isConnected = true;
    Offerwall& sdk = Sdk();
    // The privacy flags are set before the placement is created and the user is named.
    sdk.SetSubjectToGDPR(true);
    sdk.SetUserConsent("0");
    sdk.SetBelowConsentAge(true);
    // Version 1, notice given, opted out of sale, covered by the service-provider agreement.
    sdk.SetUSPrivacy("1YYY");
    InitializePlacement();
    SetUserID();
  });
  _handlers.Add(&Offerwall::ConnectFailed, [](const std::string&) {});  // no retry
  _handlers.Add(&Offerwall::PlacementRequestSucceeded, [this](Offerwall::Placement placement) {
    Offerwall& sdk = Sdk();
    // The content must exist and belong to the configured placement; otherwise the request is
    // answered with false.
    if (sdk.IsContentAvailable(placement) && sdk.PlacementName(placement) == offerwallId) {
      // No answer is given yet: true follows only when the player closes the wall.
      sdk.ShowContent(placement);
    } else {
      Finish(false);
    }
  });
  // Ends the request here, since no content will be shown or dismissed to end it.
  _handlers.Add(&Offerwall::PlacementRequestFailed, [this](Offerwall::Placement, const std::string&) { Finish(false); });
  _handlers.Add(&Offerwall::ContentReady, [](Offerwall::Placement) {});
  _handlers.Add(&Offerwall::ContentShown, [](Offerwall::Placement) {});
  _handlers.Add(&Offerwall::ContentDismissed, [this](Offerwall::Placement) { Finish(true); });
  _handlers.Add(&Offerwall::PlacementClicked, [](Offerwall::Placement) {});
  // Purchases and rewards are only acknowledged: nothing is granted from the wall.
  _handlers.Add(&Offerwall::PurchaseRequested,
                [this](Offerwall::Placement, int32_t request) { Sdk().CompleteActionRequest(request); });
  _handlers.Add(&Offerwall::RewardRequested,
                [this](Offerwall::Placement, int32_t request) { Sdk().CompleteActionRequest(request); });
  _handlers.Add(&Offerwall::VideoStarted, [](Offerwall::Placement) {});
  _handlers.Add(&Offerwall::VideoFailed, [](Offerwall::Placement, const std::string&) {});
  _handlers.Add(&Offerwall::VideoCompleted, [](Offerwall::Placement) {});
  _handlers.Add(&Offerwall::AwardCurrencyAnswered, [](const std::string&, int32_t) {});
  _handlers.Add(&Offerwall::AwardCurrencyFailed, [](const std::string&) {});
  _handlers.Add(&Offerwall::SpendCurrencyAnswered, [](const std::string&, int32_t) {});
  _handlers.Add(&Offerwall::SpendCurrencyFailed, [](const std::string&) {});
  _handlers.Add(&Offerwall::BalanceAnswered, [](const std::string&, int32_t) {});
  _handlers.Add(&Offerwall::BalanceFailed, [](const std::string&) {});
  _handlers.Add(&Offerwall::CurrencyEarned,
                [this](const std::string& currency, float amount) { Sdk().ShowEarnedCurrencyAlert(currency, amount); });
}

void OfferwallManager::UnregOfferwallCallbacks() { _handlers.Clear(); }

void OfferwallManager::Connect() { Sdk().Connect(_androidRealKey); }

void OfferwallManager::InitializePlacement() { offerwallPlacement = Sdk().CreatePlacement(offerwallId); }

void OfferwallManager::SetUserID() {
  MNData* data = MNData::ins.get();
  if (!data) return;  // nobody signed in to name
  Sdk().SetUserId(std::to_string(data->GetUid()));
}

void OfferwallManager::ShowOfferwall(std::function<void(bool)> finish) {
  finishCallback = std::move(finish);
  // Sent again with each request, because another user may have signed in since the connection.
  SetUserID();
  // From here the answer comes later, through the SDK's events. When either condition fails,
  // finish runs before ShowOfferwall returns, so callers must be ready for both.
  if (isConnected && offerwallPlacement != 0) {
    Sdk().RequestContent(offerwallPlacement);
    return;
  }
  Finish(false);
}

// The stored function is kept after the call, so two open requests call the later one twice. A
// request without a function is passed over.
void OfferwallManager::Finish(bool shown) {
  // Copied: the caller may start another request from inside its finish.
  if (std::function<void(bool)> finish = finishCallback) finish(shown);
}

void OfferwallManager::Update() {
  if (!isConnected) return;
  // Scaled game time: the ticker stands still while the time scale is 0.
  poolingTicker += engine::Time::deltaTime();
  if (poolingTicker > kBalancePollSeconds) {
    // Starts again from zero and drops the excess, so intervals run slightly over 3 s: with 0.4 s
    // frames the eighth frame reaches 3.2 s and polls, and the next count begins at 0.
    poolingTicker = 0.0f;
    Sdk().RequestCurrencyBalance();
  }
}
