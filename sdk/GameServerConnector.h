#pragma once
// The studio SDK's connector to the account server of the previous game version (the legacy server):
// JSON POSTs to the address of the setting "net.legacy_server_url" plus a path, answered by the
// server's error record. One connector for the whole process.
//
// Every request reports once to its callback: (true, the answer) when the answer has no "error" or
// its code 0; (false, the answer or none) when there was no answer, an empty one, one that is not
// JSON or one with another code, and (false, none) at once for a token request without a token
// (nothing is sent). The token never reaches a log line.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/ComponentSingleton.h"

namespace Zandrel {

class GameServerConnector : public ComponentSingleton<GameServerConnector> {
 public:
  using RequestCallback = std::function<void(bool result, const std::optional<std::string>& responseData)>;

  // The legacy paths.
  static constexpr std::string_view kAuth = "auth/login";
  static constexpr std::string_view kGetUserData = "data/getUserData";

  // The bearer token of the token requests; empty until a caller sets it.
  const std::string& token() const { return _token; }
  void token(std::string value);

  // The server's address followed by the path.
  std::string MakeURL(std::string_view path) const;
  // "Content-Type: application/json" and "Authorization: Bearer " + the token held (on every request,
  // as the server expects); with useToken an empty token sends nothing.
  void Post(std::string_view path, std::string paramsJson, bool useToken, RequestCallback callback);

 private:
  std::string _token;
};

}  // namespace Zandrel
