/*
 * Signs ids in against an in-memory account list and hands out the stored saves, answering with a
 * status and JSON text. Handle checks method, body and path, then passes the parsed object to
 * Login or UserData. Login files a fresh token in tokens_, and UserData wants that token as bearer
 * together with the matching uid, so a client has to sign in first. AddAccount, Login and UserData
 * lock mutex_ themselves; Handle must not hold it when calling them, because a std::mutex cannot
 * be locked twice by one thread.
 */
#include "tools/devserver/LegacyServer.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace kelvaris::devserver {

namespace {

LegacyServer::Reply Fail(int code, std::string_view name, std::string_view message) {
  Json error = Json::object();
  error["code"] = code;
  error["name"] = name;
  error["message"] = message;
  Json body = Json::object();
  body["error"] = std::move(error);
  return {code, Dump(body)};
}

LegacyServer::Reply Data(Json data) {
  Json body = Json::object();
  body["data"] = std::move(data);
  return {200, Dump(body)};
}

std::string FreshToken() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a token");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  // Each byte gives two hex digits, high half first, so 0xa7 becomes "a7" and the 16 bytes make 32
  // characters.
  for (unsigned char b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  return token;
}

}  // namespace

int LegacyServer::AddAccount(std::string_view platform, std::string_view authId, Json userData) {
  std::lock_guard lock(mutex_);
  for (Account& a : accounts_) {
    if (a.platform == platform && a.authId == authId) {
      a.userData = std::move(userData);
      return a.uid;
    }
  }
  accounts_.push_back({nextUid_++, std::string(platform), std::string(authId), std::move(userData)});
  return accounts_.back().uid;
}

LegacyServer::Reply LegacyServer::Handle(std::string_view path, std::string_view method, const std::string& body,
                                         std::string_view bearer, int64_t now) {
  if (method != "POST") return Fail(405, "MethodNotAllowed", "the legacy server takes POST");
  // With exceptions switched off, malformed text comes back as a discarded value. The body is
  // checked before the path, so bad JSON sent to an unknown path is answered 400, not 404.
  Json request = Json::parse(body, nullptr, false);
  if (request.is_discarded() || !request.is_object()) return Fail(400, "BadRequest", "body must be a JSON object");
  if (path == "auth/login") return Login(request, now);
  if (path == "data/getUserData") return UserData(request, bearer);
  return Fail(404, "NotFound", "unknown legacy path");
}

LegacyServer::Reply LegacyServer::Login(const Json& body, int64_t now) {
  std::string platform, authId, error;
  if (!ReadString(body, "auth_platform", platform, error) || !ReadString(body, "auth_id", authId, error)) {
    return Fail(400, "BadRequest", error);
  }
  if (authId.empty()) return Fail(400, "BadRequest", "auth_id is empty");
  // Starts as the answer for an unknown id, which still has status 200. A match below overwrites
  // values in place, and the keys keep the order set here.
  Json data = Json::object();
  data["created"] = 0;
  data["isNew"] = 1;
  data["token"] = "";
  data["uid"] = 0;
  // Stored as a double, so 1700000000 is written as 1700000000.0.
  data["time"] = static_cast<double>(now);
  data["save_duration"] = 0;
  std::lock_guard lock(mutex_);
  for (const Account& a : accounts_) {
    if (a.platform != platform || a.authId != authId) continue;
    // FreshToken may throw; nothing has been stored by then, and the lock is released on the way
    // out. Tokens of earlier sign-ins stay in the map.
    std::string token = FreshToken();
    tokens_[token] = a.uid;
    data["created"] = 1;
    data["isNew"] = 0;
    data["token"] = token;
    data["uid"] = a.uid;
    data["save_duration"] = 300;
    break;
  }
  return Data(std::move(data));
}

LegacyServer::Reply LegacyServer::UserData(const Json& body, std::string_view bearer) {
  // A request without uid keeps 0. Uids start at 1001, so no token belongs to 0 and the answer is
  // 401.
  int uid = 0;
  std::string error;
  if (!ReadInt(body, "uid", uid, error)) return Fail(400, "BadRequest", error);
  std::lock_guard lock(mutex_);
  auto token = tokens_.find(bearer);
  if (bearer.empty() || token == tokens_.end() || token->second != uid) {
    return Fail(401, "Unauthorized", "invalid token");
  }
  for (const Account& a : accounts_) {
    if (a.uid != uid) continue;
    Json data = Json::object();
    data["userData"] = a.userData;
    return Data(std::move(data));
  }
  return Fail(404, "NotFound", "no such account");
}

}  // namespace kelvaris::devserver
