/*
 * Turns one HTTP request into either a stored analytics event or a refusal with a JSON error body.
 * The checks narrow step by step: method, parse, shape, key order, value types, then the app key,
 * and the store is touched only after they have passed. The mutex guards the app key alone, so
 * parsing and storing run outside it.
 */
#include "tools/devserver/StudioAnalytics.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "tools/devserver/Json.h"

namespace kelvaris::devserver {

namespace {

constexpr int kMaxDepth = 32;
constexpr std::string_view kKeys[] = {"token", "device_id", "custom_user_id", "event_name", "event_params"};

StudioAnalytics::Reply Refuse(int status, std::string_view why) {
  return {status, Dump(Json{{"result", "error"}, {"message", why}})};
}

}  // namespace

void StudioAnalytics::SetAppKey(std::optional<std::string> key) {
  std::lock_guard lock(mutex_);
  appKey_ = std::move(key);
}

StudioAnalytics::Reply StudioAnalytics::Handle(std::string_view method, const std::string& body, int64_t now,
                                               GameStore& store) {
  if (method != "POST") return Refuse(405, "reports are POSTed");
  Json report;
  try {
    // The callback runs while the text is parsed, so the throw abandons a body nested deeper than
    // kMaxDepth partway; the catch below gives it the same 400 as malformed text.
    report = Json::parse(body, [](int depth, Json::parse_event_t, Json&) {
      if (depth > kMaxDepth) throw std::length_error("nested too deep");
      return true;
    });
  } catch (const std::exception&) {
    return Refuse(400, "a report is a JSON object");
  }
  if (!report.is_object()) return Refuse(400, "a report is a JSON object");
  // Checked before the loop, so i cannot run past kKeys.
  if (report.size() != std::size(kKeys)) return Refuse(400, "a report has exactly five keys");
  size_t i = 0;
  for (const auto& [key, value] : report.items()) {
    if (key != kKeys[i++])
      return Refuse(400, "the keys are token, device_id, custom_user_id, event_name, event_params");
  }
  const Json& token = report["token"];
  const Json& params = report["event_params"];
  if (!(token.is_string() || token.is_null()) || !report["device_id"].is_string() ||
      !report["custom_user_id"].is_string() || !report["event_name"].is_string() ||
      !(params.is_string() || params.is_object())) {
    return Refuse(400, "a key holds a value of the wrong type");
  }
  {
    std::lock_guard lock(mutex_);
    // Once a key is set, a null token is refused too; is_string goes first because get would throw
    // on null.
    if (appKey_ && (!token.is_string() || token.get<std::string>() != *appKey_)) {
      return Refuse(403, "unknown app key");
    }
  }
  AnalyticsEvent event;
  event.time = now;
  if (token.is_string()) event.token = token.get<std::string>();
  event.device_id = report["device_id"].get<std::string>();
  event.custom_user_id = report["custom_user_id"].get<std::string>();
  event.event_name = report["event_name"].get<std::string>();
  // Kept as JSON text, so an empty text is stored as two quote characters and stays distinct from
  // an object.
  event.params = Dump(params);
  store.AddAnalyticsEvent(event);
  return {200, Dump(Json{{"result", "ok"}})};
}

}  // namespace kelvaris::devserver
