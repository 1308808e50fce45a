#pragma once
// The offer-wall SDK: connect with an app key, the user id, placements by name whose content is requested
// and shown, action requests to mark completed, the currency balance, the earned-currency alert, four
// privacy settings, and twenty events delivered on the main thread in the Network phase.
//
// Headless it is ScriptedOfferwall, scripted from "services.offerwall.*":
//   "connect"          "success", "failure" or "none" (never answers); "success"
//   "connect_frames"   frames from Connect to its answer (0: inside the call); 1
//   "request"          "success", "failure" or "none": how a content request ends; "success"
//   "request_frames"   frames from a request to its answer; 1
//   "content"          the requested placement has content; true
//   "placement_name"   the name the SDK gives a placement (empty: the name it was created with)
//   "dismiss_frames"   frames from showing the content to its dismissal (negative: never); 1
//   "balance_frames"   frames from a balance request to its answer; 1
// It records every call; the app key is the caller's secret and never logged here.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/services/ScriptedAnswers.h"
#include "engine/services/ServiceHandlers.h"

namespace engine::services {

class Offerwall {
 public:
  // A placement made by CreatePlacement; 0 is none.
  using Placement = int32_t;

  virtual ~Offerwall() = default;

  virtual void Connect(const std::string& appKey) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual Placement CreatePlacement(const std::string& name) = 0;
  virtual void RequestContent(Placement placement) = 0;
  virtual bool IsContentAvailable(Placement placement) const = 0;
  virtual std::string PlacementName(Placement placement) const = 0;
  virtual void ShowContent(Placement placement) = 0;
  virtual void CompleteActionRequest(int32_t request) = 0;
  virtual void RequestCurrencyBalance() = 0;
  virtual void ShowEarnedCurrencyAlert(const std::string& currency, float amount) = 0;
  virtual void SetSubjectToGDPR(bool subject) = 0;
  virtual void SetUserConsent(const std::string& consent) = 0;
  virtual void SetBelowConsentAge(bool below) = 0;
  virtual void SetUSPrivacy(const std::string& privacy) = 0;

  Event<> ConnectSucceeded;
  Event<const std::string&> ConnectFailed;  // (error)
  Event<Placement> PlacementRequestSucceeded;
  Event<Placement, const std::string&> PlacementRequestFailed;
  Event<Placement> ContentReady;
  Event<Placement> ContentShown;
  Event<Placement> ContentDismissed;
  Event<Placement> PlacementClicked;
  Event<Placement, int32_t> PurchaseRequested;  // (placement, request)
  Event<Placement, int32_t> RewardRequested;    // (placement, request)
  Event<Placement> VideoStarted;
  Event<Placement, const std::string&> VideoFailed;
  Event<Placement> VideoCompleted;
  Event<const std::string&, int32_t> AwardCurrencyAnswered;  // (currency, balance)
  Event<const std::string&> AwardCurrencyFailed;
  Event<const std::string&, int32_t> SpendCurrencyAnswered;
  Event<const std::string&> SpendCurrencyFailed;
  Event<const std::string&, int32_t> BalanceAnswered;
  Event<const std::string&> BalanceFailed;
  Event<const std::string&, float> CurrencyEarned;  // (currency, amount)

  static std::shared_ptr<Offerwall> MakeDefault(Engine& engine);
};

using OfferwallHandlers = ServiceHandlers<Offerwall>;

class ScriptedOfferwall final : public Offerwall {
 public:
  struct Script {
    ScriptedResult connect = ScriptedResult::Success;
    int connectFrames = 1;
    ScriptedResult request = ScriptedResult::Success;
    int requestFrames = 1;
    bool content = true;
    std::string placementName;
    int dismissFrames = 1;
    int balanceFrames = 1;
  };
  static Script FromSettings(const Settings& settings);

  ScriptedOfferwall() : ScriptedOfferwall(Script{}) {}
  explicit ScriptedOfferwall(Script script) : script(std::move(script)) {}
  ~ScriptedOfferwall() override { *alive_ = false; }

  // The scripted offer wall in use, or null when another implementation is installed.
  static ScriptedOfferwall* Current();

  void Connect(const std::string& appKey) override;
  void SetUserId(const std::string& id) override;
  Placement CreatePlacement(const std::string& name) override;
  void RequestContent(Placement placement) override;
  bool IsContentAvailable(Placement placement) const override;
  std::string PlacementName(Placement placement) const override;
  void ShowContent(Placement placement) override;
  void CompleteActionRequest(int32_t request) override;
  void RequestCurrencyBalance() override;
  void ShowEarnedCurrencyAlert(const std::string& currency, float amount) override;
  void SetSubjectToGDPR(bool subject) override;
  void SetUserConsent(const std::string& consent) override;
  void SetBelowConsentAge(bool below) override;
  void SetUSPrivacy(const std::string& privacy) override;

  // Calls of that operation.
  int Count(std::string_view op) const;

  // Read at each call: a test changes it between calls.
  Script script;

  std::vector<std::string> calls;  // operation names, in order
  std::string appKey;              // of the last Connect
  std::vector<std::string> userIds;  // every SetUserId, in order
  std::vector<int32_t> completedRequests;
  std::vector<std::pair<std::string, float>> alerts;
  // The privacy settings as last set; absent until set.
  std::optional<bool> subjectToGDPR;
  std::optional<std::string> userConsent;
  std::optional<bool> belowConsentAge;
  std::optional<std::string> usPrivacy;

 private:
  struct PlacementState {
    std::string name;
    bool content = false;
  };
  // Answers on their way: one that arrives after this SDK was replaced is dropped.
  void After(int frames, std::function<void()> answer);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::map<Placement, PlacementState> placements_;
  Placement lastPlacement_ = 0;
};

}  // namespace engine::services
