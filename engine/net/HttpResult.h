#pragma once
// What a finished request reports.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

enum class HttpFailure : uint8_t {
  None,        // an answer with a status below 400
  HttpStatus,  // an answer with a status of 400 or above
  Offline,     // the device had no network; nothing was sent
  Refused,     // refused by the client (bad URL or header, plain http to a remote host); nothing was sent
  Connect,     // no connection: refused, name lookup failed
  Timeout,     // the connect or total time-out ran out
  Tls,         // the secure connection failed (handshake, certificate, host name)
  Transport,   // any other failure on the way: connection dropped, answer too large
  Aborted,     // cancelled, or its owner was destroyed; no callback runs
};

const char* HttpFailureName(HttpFailure failure);

struct HttpResult {
  // No complete answer came back (every failure but HttpStatus); the status is then 0.
  bool networkError = false;
  HttpFailure failure = HttpFailure::None;
  std::string error;                                         // the client's error text; empty on success
  int status = 0;                                            // the HTTP status; 0 without an answer
  std::string body;                                          // the answer's bytes, also for a status of 400 or above
  std::vector<std::pair<std::string, std::string>> headers;  // the answer's headers, in arrival order

  bool Succeeded() const { return !networkError && status > 0 && status < 400; }
  // The status in decimal: "404", "0" without an answer.
  std::string StatusText() const { return std::to_string(status); }
  // The first answer header of that name (names compare without case); null when absent.
  const std::string* FindHeader(std::string_view name) const;
};

}  // namespace engine::net
