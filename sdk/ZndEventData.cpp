/*
 * Fills the analytics records: BaseRequest takes the token, the user id and this device's id, and
 * each derived constructor then adds its event name and parameters.
 */
#include "sdk/ZndEventData.h"

#include <utility>

#include "engine/core/Application.h"

namespace Zandrel::Analytics::Data {

// event_name stays empty here, so a derived constructor has to set it.
BaseRequest::BaseRequest(std::optional<std::string> t, std::string uid)
    : token(std::move(t)), device_id(engine::SystemInfo::deviceUniqueIdentifier()), custom_user_id(std::move(uid)) {}

InitializeReq::InitializeReq(std::optional<std::string> t, std::string uid)
    : BaseRequest(std::move(t), std::move(uid)) {
  event_name = "user_engagement";
}

ProgressReq::ProgressReq(std::optional<std::string> t, std::string uid, int32_t step)
    : BaseRequest(std::move(t), std::move(uid)) {
  event_name = "progress";
  event_params.step = step;
}

AdImpressionReq::AdImpressionReq(std::optional<std::string> t, std::string uid, std::string type)
    : BaseRequest(std::move(t), std::move(uid)) {
  event_name = "ad_impression";
  event_params.type = std::move(type);
}

InappPurchaseReq::InappPurchaseReq(std::optional<std::string> t, std::string uid, InappPurchaseData purchase)
    : BaseRequest(std::move(t), std::move(uid)) {
  event_name = "inapp_purchase";
  event_params = std::move(purchase);
}

// The caller picks the event name, so "progress" is possible here too, but event_params would then
// be plain text and not an object with a step.
ActionReq::ActionReq(std::optional<std::string> t, std::string uid, std::string action, std::string params)
    : BaseRequest(std::move(t), std::move(uid)) {
  event_name = std::move(action);
  event_params = std::move(params);
}

}  // namespace Zandrel::Analytics::Data
