/*
 * Sends JSON requests to the account server and turns their answers into callbacks. Post, Put and
 * Delete go through Send, while Get builds its own query; both paths meet in RequestHttp, which
 * checks token and method before it starts a routine. The routine's outcome goes to ResponseHttp,
 * which runs the path's handler and then the callback, or ends in Fail, where the error delegate
 * comes before the callback. The token is one shared member, so it has to be set before the first
 * token request.
 */
#include "sdk/GameServerConnector.h"

#include <algorithm>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/net/Url.h"
#include "engine/serial/Json.h"
#include "online/RESTfulApi.h"
#include "sdk/GameServerInfo.h"
#include "sdk/Util.h"

namespace Zandrel {

namespace {

const char* MethodName(GameServerConnector::HttpMethod method) {
  using M = GameServerConnector::HttpMethod;
  switch (method) {
    case M::Get: return "GET";
    case M::Head: return "HEAD";
    case M::Post: return "POST";
    case M::Put: return "PUT";
    case M::Delete: return "DELETE";
    case M::Patch: return "PATCH";
  }
  return "?";
}

// Maps by name because the two enums number their members differently: Post is 1 here but 2 in
// HttpMethod, so a plain cast would turn a POST into a HEAD.
GameServerConnector::HttpMethod MethodOf(GameServerConnector::RESTfulAPI kind) {
  using K = GameServerConnector::RESTfulAPI;
  using M = GameServerConnector::HttpMethod;
  switch (kind) {
    case K::Get: return M::Get;
    case K::Post: return M::Post;
    case K::Put: return M::Put;
    case K::Delete: return M::Delete;
  }
  // Reached just for a value outside the enum.
  return M::Post;
}

// The server address and one "/" (a trailing one is not doubled), then the path.
std::string& AppendPath(std::string& out, std::string_view path) {
  // Assigns, so whatever out held before is lost. An empty address still gets its "/".
  out = GameServerInfo::Instance().GetServerAddress();
  if (out.empty() || out.back() != '/') out += '/';
  out += path;
  return out;
}

}  // namespace

void GameServerConnector::Awake() {
  ComponentSingleton::Awake();
  // A refused duplicate counts too: the counter follows component creations.
  Util::IncreaseAppLaunchCount();
}

void GameServerConnector::token(std::string value) {
  // Registered before it is stored, so the log can already redact the token once requests use it.
  // An empty value clears the token and has nothing to redact.
  if (!value.empty()) Debug::AddSecret(value);
  _token = std::move(value);
}

// Builds in a mutable member that is reused between calls and returns a copy. Although const, it
// must not run on two threads at once.
std::string GameServerConnector::MakeURL(std::string_view path) const {
  _urlBuilder.clear();
  AppendPath(_urlBuilder, path);
  if (IsOnlyUidProtocol(path)) _urlBuilder += "/" + std::to_string(_uid);
  return _urlBuilder;
}

bool GameServerConnector::IsOnlyUidProtocol(std::string_view path) const {
  // Compares the whole path exactly, including case; a listed "a/b" does not cover "a/b/c".
  return std::find(_uidProtocolList.begin(), _uidProtocolList.end(), path) != _uidProtocolList.end();
}

void GameServerConnector::AddOnlyUidProtocol(std::string path) { _uidProtocolList.push_back(std::move(path)); }

void GameServerConnector::AddResponseCallBack(std::string path, ResponseMethod method) {
  // A second handler for the same path replaces the first.
  _responseMethod[std::move(path)] = std::move(method);
}

void GameServerConnector::Post(std::string_view path, std::string paramsJson, bool useToken,
                               RequestCallback callback) {
  Send(RESTfulAPI::Post, path, std::move(paramsJson), useToken, std::move(callback));
}

void GameServerConnector::Put(std::string_view path, std::string paramsJson, bool useToken, RequestCallback callback) {
  Send(RESTfulAPI::Put, path, std::move(paramsJson), useToken, std::move(callback));
}

void GameServerConnector::Delete(std::string_view path, std::string paramsJson, bool useToken,
                                 RequestCallback callback) {
  Send(RESTfulAPI::Delete, path, std::move(paramsJson), useToken, std::move(callback));
}

// Keeps the bare path beside the URL, because handlers are looked up by path, without the server
// address or the uid.
void GameServerConnector::Send(RESTfulAPI kind, std::string_view path, std::string paramsJson, bool useToken,
                               RequestCallback callback) {
  RequestHttp(MakeURL(path), MethodOf(kind), std::move(paramsJson), useToken,
              RequestExtraData{std::string(path), std::move(callback), kind});
}

void GameServerConnector::Get(std::string_view path, RequestCallback callback, bool useToken,
                              std::vector<std::string> data) {
  std::string url;
  if (data.empty()) {
    // Just this branch can add the uid; a GET with query pairs is built from the address and path
    // alone.
    url = MakeURL(path);
  } else {
    // Checked before the loop, which reads data[i + 1] and would run past the end on an odd count.
    // The callback runs inside this call, and the error delegate is not told.
    if (data.size() % 2 != 0) {
      Debug::LogWarning("Parameter count should be not odd. The count is " + std::to_string(data.size()));
      if (callback) callback(false, std::nullopt);
      return;
    }
    engine::net::QueryParams pairs;
    // {"a", "1", "b", "2"} becomes the pairs a=1 and b=2.
    for (size_t i = 0; i < data.size(); i += 2) pairs.emplace_back(std::move(data[i]), std::move(data[i + 1]));
    std::string base;
    url = engine::net::AppendQuery(AppendPath(base, path), pairs);
  }
  RequestHttp(std::move(url), HttpMethod::Get, {}, useToken,
              RequestExtraData{std::string(path), std::move(callback), RESTfulAPI::Get});
}

void GameServerConnector::MakeProtocalCache(HttpMethod method, std::string path, std::string paramsJson,
                                            bool useToken, RequestCallback callback, std::vector<std::string> data) {
  // Replaces the request kept before, if there was one.
  _protocolCache = std::make_unique<ProtocolCache>(ProtocolCache{method, std::move(path), std::move(paramsJson),
                                                                 useToken, std::move(callback), std::move(data)});
}

void GameServerConnector::ReTryProtocol() {
  if (!_protocolCache) return;
  // A copy, because a retry can call back at once, for example when the token is missing, and that
  // callback may keep a new request and so destroy this one while it is in use. The kept request
  // stays and can be sent again.
  const ProtocolCache c = *_protocolCache;
  GameServerConnector& connector = Instance();
  switch (c._protocolType) {
    case HttpMethod::Get: connector.Get(c._protocol, c._callback, c._useToken, c._data); break;
    case HttpMethod::Post: connector.Post(c._protocol, c._paramsJson, c._useToken, c._callback); break;
    case HttpMethod::Put: connector.Put(c._protocol, c._paramsJson, c._useToken, c._callback); break;
    case HttpMethod::Delete: connector.Delete(c._protocol, c._paramsJson, c._useToken, c._callback); break;
    case HttpMethod::Head:
    case HttpMethod::Patch: break;
  }
}

void GameServerConnector::RequestHttp(std::string url, HttpMethod method, std::string paramsJson, bool useToken,
                                      RequestExtraData extraData) {
  // The callback runs before this method returns, so a caller must have its own state ready before
  // it sends.
  if (useToken && _token.empty()) {
    Debug::LogWarning("The token received from the game server is empty.");
    if (extraData._callback) extraData._callback(false, std::nullopt);
    return;
  }
  if (method == HttpMethod::Head || method == HttpMethod::Patch) {
    Debug::LogWarning(std::string("The method is not supported: ") + MethodName(method));
    // Unlike a missing token, this refusal goes through Fail, so the error delegate hears of it
    // too.
    Fail(extraData, std::nullopt, std::nullopt);
    return;
  }
  // The URL holds no secret: the token travels only in its header.
  const std::string description = std::string(MethodName(method)) + " " + url;
  // Copied when the request starts, so a later token change does not touch a request on its way.
  // None means that no token is sent.
  std::optional<std::string> token;
  if (useToken) token = _token;
  auto done = [this, extraData = std::move(extraData), description](bool success,
                                                                     const std::optional<std::string>& text) {
    // The text of a failed request is dropped here, so a status 500 with a body is handled as no
    // answer at all.
    ResponseHttp(extraData, description, success ? text : std::nullopt);
  };
  switch (method) {
    case HttpMethod::Get: StartRoutine(RESTfulApi::Get(std::move(url), std::move(token), std::move(done))); return;
    case HttpMethod::Post:
      StartRoutine(RESTfulApi::Post(std::move(url), std::move(token), std::move(paramsJson), std::move(done)));
      return;
    case HttpMethod::Put:
      StartRoutine(RESTfulApi::Put(std::move(url), std::move(token), std::move(paramsJson), std::move(done)));
      return;
    case HttpMethod::Delete:
      StartRoutine(RESTfulApi::Delete(std::move(url), std::move(token), std::move(paramsJson), std::move(done)));
      return;
    case HttpMethod::Head:
    case HttpMethod::Patch: return;  // refused above
  }
}

// Sorts the answer in a fixed order: none, empty, unreadable, error code, success. The first two
// give the callback no text; the others hand it the raw answer.
void GameServerConnector::ResponseHttp(const RequestExtraData& extraData, const std::string& description,
                                       const std::optional<std::string>& answer) {
  if (!answer) {
    Debug::LogWarning("No answer. " + description + " Protocol name : " + extraData._protocol);
    Fail(extraData, std::nullopt, std::nullopt);
    return;
  }
  if (answer->empty()) {
    Debug::LogWarning("Response data is empty. " + description);
    Fail(extraData, std::nullopt, std::nullopt);
    return;
  }
  ResponseError error;
  // Input such as "<html>" or "[1]" ends here: the delegate gets no record, but the callback still
  // gets the text.
  if (engine::serial::Status s = engine::serial::FromJson(*answer, error); !s) {
    Debug::LogWarning("Response error. The answer is not an error record (" + s.message() +
                      "). Protocol name : " + extraData._protocol);
    Fail(extraData, std::nullopt, answer);
    return;
  }
  if (error.error && error.error->code != 0) {
    Debug::LogWarning("Response error. " + *answer + " Protocol name : " + extraData._protocol);
    Fail(extraData, error, answer);
    return;
  }
  // Copies: a handler or callback may replace or remove what they came from.
  if (extraData._type != RESTfulAPI::Put) {
    // Looked up by find, so a path without a handler adds no empty entry to the map.
    if (auto it = _responseMethod.find(extraData._protocol); it != _responseMethod.end()) {
      ResponseMethod handler = it->second;
      if (handler) handler(*answer);
    }
  }
  if (RequestCallback callback = extraData._callback) callback(true, answer);
}

// Both functions are called through copies, so the delegate may replace itself while it runs, and
// an unset one is skipped.
void GameServerConnector::Fail(const RequestExtraData& extraData, const std::optional<ResponseError>& error,
                               const std::optional<std::string>& answer) {
  if (RequestError onError = OnResponseErrorDelegate) onError(error);
  if (RequestCallback callback = extraData._callback) callback(false, answer);
}

}  // namespace Zandrel
