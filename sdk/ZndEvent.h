#pragma once
// The studio's own analytics client: one small JSON record per report (the client's start, launch-funnel
// steps, rewarded-ad impressions, store purchases), posted fire-and-forget to "sdk.ZndEvent.host" +
// "/index.php". One client per process, on a scene object of its own that survives scene loads.
//
// Reports before Initialize, or after one without an app key, are refused with a log line; a report that
// fails is lost. Bodies carry the device id and store receipts and never reach the log.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrel::Analytics {

// The kind of ad an impression report names (the report carries the member's name).
enum class AdType : int32_t { rewarded = 0, interstitial = 1 };
// "rewarded", "interstitial"; the number as text for any other value.
std::string AdTypeName(AdType type);

class ZndEvent : public engine::Component {
 public:
  // success, then the answer's body or the failure's text (see ZndNetwork::Post).
  using Callback = std::function<void(bool success, const std::string& result)>;

  static constexpr const char* kHostSetting = "sdk.ZndEvent.host";
  static constexpr const char* kNotInitialized = "Initialize 를 먼저 수행하세요.";

  // The service's endpoint, fixed by Initialize from the settings.
  static inline std::string baseURL;
  // The component that runs the posts; null until Initialize.
  static inline engine::Ref<ZndEvent> Instance;
  // The app key of the last Initialize; none without one.
  static inline std::optional<std::string> token;
  static inline std::string uid;

  // Creates the client's object once, keeps token and uid (every call) and posts "user_engagement".
  static void Initialize(std::optional<std::string> token, std::string uid);
  // Instance exists and token is set; otherwise logs the initialise-first text.
  static bool CheckUsable();

  // callback (may be empty) gets the post's outcome; the others ignore theirs.
  static void ReportProgress(int32_t step, Callback callback = nullptr);
  static void ReportAdImpression(AdType type);
  static void ReportInAppPurchase(std::string orderId, std::string productId, std::string currencyCode,
                                  std::string currencyPrice, std::string receipt);
  static void LogAction(std::string action, std::string params);

  void SetDonDestory();

 private:
  static void Post(std::string json, Callback callback);
};

}  // namespace Zandrel::Analytics
