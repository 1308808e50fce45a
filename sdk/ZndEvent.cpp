/*
 * Turns each report into a JSON record and posts it from one long-lived scene object. Initialize
 * must come first: it creates that object and sets the static baseURL, token and uid which the
 * later reports read. The Report methods and LogAction pass through CheckUsable, then build their
 * record and hand it to Post.
 */
#include "sdk/ZndEvent.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/serial/Json.h"
#include "sdk/ZndEventData.h"
#include "sdk/ZndNetwork.h"

namespace Zandrel::Analytics {

std::string AdTypeName(AdType type) {
  switch (type) {
    case AdType::rewarded: return "rewarded";
    case AdType::interstitial: return "interstitial";
  }
  return std::to_string(static_cast<int32_t>(type));
}

// A repeated call reuses the object but replaces token and uid and posts again. This post skips
// CheckUsable, so it goes out even without a token.
void ZndEvent::Initialize(std::optional<std::string> appToken, std::string customUserId) {
  if (!Instance) {
    engine::SceneObject* holder = engine::SceneObject::Create("ZndEvent");
    Instance = holder->AddComponent<ZndEvent>();
    Instance->SetDonDestory();
  }
  baseURL = engine::Settings::Current().GetString(kHostSetting) + "/index.php";
  token = std::move(appToken);
  uid = std::move(customUserId);
  Post(engine::serial::ToJson(Data::InitializeReq(token, uid)), nullptr);
}

bool ZndEvent::CheckUsable() {
  if (Instance && token) return true;
  Debug::LogError(kNotInitialized);
  return false;
}

// When the report is refused, callback is dropped without being called.
void ZndEvent::ReportProgress(int32_t step, Callback callback) {
  if (!CheckUsable()) return;
  Post(engine::serial::ToJson(Data::ProgressReq(token, uid, step)), std::move(callback));
}

void ZndEvent::ReportAdImpression(AdType type) {
  if (!CheckUsable()) return;
  Post(engine::serial::ToJson(Data::AdImpressionReq(token, uid, AdTypeName(type))), nullptr);
}

void ZndEvent::ReportInAppPurchase(std::string orderId, std::string productId, std::string currencyCode,
                                   std::string currencyPrice, std::string receipt) {
  if (!CheckUsable()) return;
  // Filled by position: all five are strings, so a swapped pair would still compile.
  Data::InappPurchaseData purchase{std::move(orderId), std::move(productId), std::move(currencyCode),
                                   std::move(currencyPrice), std::move(receipt)};
  Post(engine::serial::ToJson(Data::InappPurchaseReq(token, uid, std::move(purchase))), nullptr);
}

void ZndEvent::LogAction(std::string action, std::string params) {
  if (!CheckUsable()) return;
  Post(engine::serial::ToJson(Data::ActionReq(token, uid, std::move(action), std::move(params))), nullptr);
}

void ZndEvent::SetDonDestory() { engine::SceneObject::DontDestroyOnLoad(gameObject()); }

// Instance is used unchecked, so callers must have made sure it exists.
void ZndEvent::Post(std::string json, Callback callback) {
  Instance->StartRoutine(Common::ZndNetwork::Post(baseURL, std::move(json), std::move(callback)));
}

}  // namespace Zandrel::Analytics
