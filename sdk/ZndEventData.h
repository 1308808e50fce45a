#pragma once
// The studio analytics service's records: one JSON object per report, keys token, device_id,
// custom_user_id, event_name, event_params in that order. token is null when the app has no key.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/serial/Fields.h"

namespace Zandrel::Analytics::Data {

struct BaseRequest {
  std::optional<std::string> token;
  std::string device_id;
  std::string custom_user_id;
  std::string event_name;

  BaseRequest() = default;
  // The app key, this device and the custom user id.
  BaseRequest(std::optional<std::string> token, std::string uid);

  KELVARIS_SERIAL(BaseRequest, KELVARIS_FIELD(token), KELVARIS_FIELD(device_id), KELVARIS_FIELD(custom_user_id),
                  KELVARIS_FIELD(event_name))
};

// "user_engagement": the client has started.
struct InitializeReq : BaseRequest {
  std::string event_params;  // always empty

  InitializeReq() = default;
  InitializeReq(std::optional<std::string> token, std::string uid);

  KELVARIS_SERIAL(InitializeReq, KELVARIS_BASE(BaseRequest), KELVARIS_FIELD(event_params))
};

struct ProgressData {
  int32_t step = 0;
  KELVARIS_SERIAL(ProgressData, KELVARIS_FIELD(step))
};

// "progress": a launch-funnel step.
struct ProgressReq : BaseRequest {
  ProgressData event_params;

  ProgressReq() = default;
  ProgressReq(std::optional<std::string> token, std::string uid, int32_t step);

  KELVARIS_SERIAL(ProgressReq, KELVARIS_BASE(BaseRequest), KELVARIS_FIELD(event_params))
};

struct AdImpressionData {
  std::string type;  // "rewarded" or "interstitial"
  KELVARIS_SERIAL(AdImpressionData, KELVARIS_FIELD(type))
};

// "ad_impression".
struct AdImpressionReq : BaseRequest {
  AdImpressionData event_params;

  AdImpressionReq() = default;
  AdImpressionReq(std::optional<std::string> token, std::string uid, std::string type);

  KELVARIS_SERIAL(AdImpressionReq, KELVARIS_BASE(BaseRequest), KELVARIS_FIELD(event_params))
};

struct InappPurchaseData {
  std::string order_id;
  std::string product_id;
  std::string currency_code;
  std::string currency_price;  // the store's decimal price text, as given
  std::string receipt;
  KELVARIS_SERIAL(InappPurchaseData, KELVARIS_FIELD(order_id), KELVARIS_FIELD(product_id),
                  KELVARIS_FIELD(currency_code), KELVARIS_FIELD(currency_price), KELVARIS_FIELD(receipt))
};

// "inapp_purchase".
struct InappPurchaseReq : BaseRequest {
  InappPurchaseData event_params;

  InappPurchaseReq() = default;
  InappPurchaseReq(std::optional<std::string> token, std::string uid, InappPurchaseData purchase);

  KELVARIS_SERIAL(InappPurchaseReq, KELVARIS_BASE(BaseRequest), KELVARIS_FIELD(event_params))
};

// A free action: its name as the event name, its parameter text as given.
struct ActionReq : BaseRequest {
  std::string event_params;

  ActionReq() = default;
  ActionReq(std::optional<std::string> token, std::string uid, std::string action, std::string params);

  KELVARIS_SERIAL(ActionReq, KELVARIS_BASE(BaseRequest), KELVARIS_FIELD(event_params))
};

}  // namespace Zandrel::Analytics::Data
