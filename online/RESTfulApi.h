#pragma once
// The game-server and content-server transport: each operation is a suspendable routine that runs
// one HTTP request and reports once to its callback. Start it on a component
// (`owner->StartRoutine(RESTfulApi::Post(...))`); when that component goes away first, the request
// is cancelled and the callback never runs.
//
// The callback gets (success, text):
//   true,  the answer body as text (invalid UTF-8 read as U+FFFD);
//   false, the HTTP status in decimal ("0" without one: no connection, time-out, dropped);
//   false, nullopt when the device has no network; then nothing is sent and the callback runs
//          inside the starting call.
// A status of 400 or above is a failure and its body is dropped. Every request carries
// "Content-Type: application/json"; a token (even an empty one) adds "Authorization: Bearer <token>".
// Time-outs, TLS and the loopback-only plain http rule are the engine's HTTP client's.
#include <functional>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"

class RESTfulApi {
 public:
  using Callback = std::function<void(bool success, const std::optional<std::string>& text)>;

  RESTfulApi() = default;

  static engine::Routine Post(std::string url, std::optional<std::string> token, std::string paramsJson,
                              Callback callback);
  static engine::Routine Get(std::string url, std::optional<std::string> token, Callback callback);
  static engine::Routine Put(std::string url, std::optional<std::string> token, std::string paramsJson,
                             Callback callback);
  static engine::Routine Delete(std::string url, std::optional<std::string> token, std::string paramsJson,
                                Callback callback);
};
