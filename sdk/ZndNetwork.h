#pragma once
// The studio SDK's generic JSON poster: one POST, its outcome to the callback, nothing retried or kept.
#include <functional>
#include <string>

#include "engine/routine/Routine.h"

namespace Zandrel::Common {

class ZndNetwork {
 public:
  // success, then the answer's body, or why it failed: "NetworkReachability is not reachable" without a
  // network, else the HTTP status as text ("0" without an answer: no connection, a time-out).
  using Callback = std::function<void(bool success, const std::string& result)>;

  // A routine for the caller to start on a component; the request goes when it ends early. The engine's
  // connect and total time-outs apply. callback may be empty.
  static engine::Routine Post(std::string url, std::string json, Callback callback);
};

}  // namespace Zandrel::Common
