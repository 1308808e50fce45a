#pragma once
// The studio SDK's REST connector to the account server of the previous game version (the legacy
// server): JSON requests to the server address of GameServerInfo plus a path, answered by the server's
// error record. One connector for the whole process; each creation counts one app launch.
//
// Every request reports once to its callback: (true, the answer) when the answer has no "error" or its
// code 0; (false, the answer or none) when there was no answer, an HTTP status of 400 or more, an empty
// answer, one that is not JSON or one with another code, and (false, none) at once for a token request
// without a token (nothing is sent). "Authorization: Bearer <token>" goes only with token requests; the
// token never reaches a log line.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/legacy/ResponsePacketUserRankData.h"
#include "framework/ComponentSingleton.h"
#include "sdk/ResponseError.h"

struct SSUserData;

namespace Zandrel {

// The two legacy paths.
struct Protocol {
  static constexpr std::string_view auth = "auth/login";
  static constexpr std::string_view getUserData = "data/getUserData";
};

class GameServerConnector : public ComponentSingleton<GameServerConnector> {
 public:
  enum class RESTfulAPI : int32_t { Get = 0, Post = 1, Put = 2, Delete = 3 };
  // The method a kept request is sent again with.
  enum class HttpMethod : int32_t { Get = 0, Head = 1, Post = 2, Put = 3, Delete = 4, Patch = 5 };

  using ResponseMethod = std::function<void(const std::string& jsonData)>;
  using RequestCallback = std::function<void(bool result, const std::optional<std::string>& responseData)>;
  using RequestError = std::function<void(const std::optional<ResponseError>& errorData)>;
  using RequestVersionCallback = std::function<void(int32_t state)>;

  // Travels with a request and comes back with its answer.
  struct RequestExtraData {
    std::string _protocol;
    RequestCallback _callback;
    RESTfulAPI _type = RESTfulAPI::Post;
  };

  // The one request kept for a retry.
  struct ProtocolCache {
    HttpMethod _protocolType = HttpMethod::Get;
    std::string _protocol;
    std::string _paramsJson;
    bool _useToken = false;
    RequestCallback _callback;
    std::vector<std::string> _data;
  };

  static constexpr std::string_view kAuth = Protocol::auth;
  static constexpr std::string_view kGetUserData = Protocol::getUserData;

  // Called with the error record (none without one) of every failed request before its callback.
  RequestError OnResponseErrorDelegate;

  void Awake() override;

  // The bearer token of the token requests; empty until a caller sets it. Registered with the log's
  // redaction when set.
  const std::string& token() const { return _token; }
  void token(std::string value);
  const std::string& GetToken() const { return _token; }
  // The user's id on the studio server; never assigned in this game, so always "none" (the minimum).
  int32_t GetUID() const { return _uid; }

  // The server address, one "/" and the path; then "/" and the uid for a path listed as taking it.
  std::string MakeURL(std::string_view path) const;
  bool IsOnlyUidProtocol(std::string_view path) const;
  void AddOnlyUidProtocol(std::string path);
  // A handler called with the answer of every successful request to that path but a PUT.
  void AddResponseCallBack(std::string path, ResponseMethod method);

  void Post(std::string_view path, std::string paramsJson, bool useToken, RequestCallback callback);
  void Put(std::string_view path, std::string paramsJson, bool useToken, RequestCallback callback);
  void Delete(std::string_view path, std::string paramsJson, bool useToken, RequestCallback callback);
  // data: query pairs key, value, key, value ... (escaped); an odd count is logged and calls back false.
  void Get(std::string_view path, RequestCallback callback, bool useToken, std::vector<std::string> data = {});

  // Keeps one request; ReTryProtocol sends it again.
  void MakeProtocalCache(HttpMethod method, std::string path, std::string paramsJson, bool useToken,
                         RequestCallback callback, std::vector<std::string> data = {});
  void ReTryProtocol();
  const ProtocolCache* protocolCache() const { return _protocolCache.get(); }

  // The shared send and answer steps. answer: none when nothing came back.
  void RequestHttp(std::string url, HttpMethod method, std::string paramsJson, bool useToken,
                   RequestExtraData extraData);
  void ResponseHttp(const RequestExtraData& extraData, const std::string& description,
                    const std::optional<std::string>& answer);

 private:
  void Send(RESTfulAPI kind, std::string_view path, std::string paramsJson, bool useToken, RequestCallback callback);
  void Fail(const RequestExtraData& extraData, const std::optional<ResponseError>& error,
            const std::optional<std::string>& answer);

  std::string _token;
  int64_t _serverTime = std::numeric_limits<int64_t>::min();
  int32_t _uid = std::numeric_limits<int32_t>::min();
  mutable std::string _urlBuilder;
  std::map<std::string, ResponseMethod, std::less<>> _responseMethod;
  int32_t _callbackUniqueKey = std::numeric_limits<int32_t>::min();
  std::shared_ptr<SSUserData> _implemetationUserData;
  std::vector<std::string> _uidProtocolList;
  std::unique_ptr<ProtocolCache> _protocolCache;

 public:
  // The legacy ranking answer's slot; nothing fills or reads it in this game.
  KelvarisLegacy::ResponsePacketUserRankData resUserRankings;
};

}  // namespace Zandrel
