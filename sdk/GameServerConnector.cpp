#include "sdk/GameServerConnector.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Settings.h"
#include "engine/serial/Json.h"
#include "online/RESTfulApi.h"

namespace Zandrel {

namespace {

constexpr const char* kDefaultAddress = "https://legacy.kelvaris.example.com/kelvaris/";

// The answer's error code: 0 without an "error" object; nullopt when the answer is no JSON object.
std::optional<int64_t> ErrorCode(const std::string& text) {
  engine::serial::Json answer;
  if (!engine::serial::ParseJson(text, answer) || !answer.is_object()) return std::nullopt;
  auto error = answer.find("error");
  if (error == answer.end() || !error->is_object()) return 0;
  auto code = error->find("code");
  if (code == error->end()) return 0;
  if (!code->is_number_integer()) return std::nullopt;
  return code->get<int64_t>();
}

}  // namespace

void GameServerConnector::token(std::string value) {
  if (!value.empty()) Debug::AddSecret(value);
  _token = std::move(value);
}

std::string GameServerConnector::MakeURL(std::string_view path) const {
  std::string url = engine::Settings::Current().GetString("net.legacy_server_url", kDefaultAddress);
  if (url.empty() || url.back() != '/') url += '/';
  url += path;
  return url;
}

void GameServerConnector::Post(std::string_view path, std::string paramsJson, bool useToken,
                               RequestCallback callback) {
  if (useToken && _token.empty()) {
    Debug::LogWarning("The token received from the game server is empty.");
    if (callback) callback(false, std::nullopt);
    return;
  }
  std::string protocol(path);
  StartRoutine(RESTfulApi::Post(
      MakeURL(path), _token, std::move(paramsJson),
      [protocol, callback = std::move(callback)](bool success, const std::optional<std::string>& text) {
        if (!success || !text) {
          Debug::LogWarning("No answer. Protocol name : " + protocol);
          if (callback) callback(false, std::nullopt);
          return;
        }
        if (text->empty()) {
          Debug::LogWarning("Response data is empty. Protocol name : " + protocol);
          if (callback) callback(false, std::nullopt);
          return;
        }
        const std::optional<int64_t> code = ErrorCode(*text);
        if (code != 0) {
          Debug::LogWarning("Response error. Protocol name : " + protocol +
                            (code ? " code " + std::to_string(*code) : std::string(" (no JSON)")));
          if (callback) callback(false, text);
          return;
        }
        if (callback) callback(true, text);
      }));
}

}  // namespace Zandrel
