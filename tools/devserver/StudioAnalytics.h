#pragma once
// The studio's analytics service: POST <kPath> with one report, a JSON object with exactly the keys
// token, device_id, custom_user_id, event_name, event_params in that order (token a text or null,
// event_params a text or an object, the others texts). Each report is recorded in the store and
// answered 200 {"result":"ok"}; anything else is 400, and a token other than the app key (once one is
// set) 403, neither recorded. Thread-safe.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/GameStore.h"

namespace kelvaris::devserver {

class StudioAnalytics {
 public:
  static constexpr const char* kPath = "/studio_analytics/index.php";

  struct Reply {
    int status = 200;
    std::string body;
  };

  // Reports must carry this key from now on; none accepts any token.
  void SetAppKey(std::optional<std::string> key);
  Reply Handle(std::string_view method, const std::string& body, int64_t now, GameStore& store);

 private:
  std::mutex mutex_;
  std::optional<std::string> appKey_;
};

}  // namespace kelvaris::devserver
