#pragma once
// The account server of the previous game version, under its own base path: "auth/login" signs an id
// in (isNew 1 when it has no account there, else 0 with a fresh token) and "data/getUserData" hands the
// account's old save to the holder of its token. Answers are {"data": {...}}; errors
// {"error": {"code", "name", "message"}} with the code as HTTP status. Accounts live in memory, added by
// the server's owner. Thread-safe.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/Json.h"

namespace kelvaris::devserver {

class LegacyServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
  };

  // The account's legacy uid. An account already held for that id keeps its uid and takes the new save.
  int AddAccount(std::string_view platform, std::string_view authId, Json userData);
  // One request to a path under the base path.
  Reply Handle(std::string_view path, std::string_view method, const std::string& body, std::string_view bearer,
               int64_t now);

 private:
  struct Account {
    int uid = 0;
    std::string platform;
    std::string authId;
    Json userData;
  };

  Reply Login(const Json& body, int64_t now);
  Reply UserData(const Json& body, std::string_view bearer);

  std::mutex mutex_;
  std::vector<Account> accounts_;
  std::map<std::string, int, std::less<>> tokens_;  // token → uid
  int nextUid_ = 1001;
};

}  // namespace kelvaris::devserver
