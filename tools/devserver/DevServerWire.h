/*
 * Sends game calls to the server over loopback and folds whatever comes back into a Result, so
 * tests check plain values instead of transport errors. Both Post overloads go through PostText,
 * which puts the base path before the endpoint, and Take converts the answer. SignIn builds on
 * Post and returns the uid and token that later calls pass back in. Envelope and WithFields build
 * the request bodies.
 */
#pragma once
// Test support: a plain HTTP client for the development server that posts game calls as the client
// writes them and reads the envelope back.
#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/DevServer.h"

namespace kelvaris::testing {

using devserver::DevServer;
using devserver::Json;

struct Result {
  int status = 0;  // 0: no answer
  Json body;       // discarded when not JSON
  std::string text;
  std::string wwwAuthenticate;

  // -1 stands for a body that is not an object or has no code, so a lost or garbled answer never
  // looks like 200.
  int code() const { return body.is_object() ? body.value("code", -1) : -1; }
  // Refers into this Result, which must outlive the reference; at() throws if data is absent.
  const Json& data() const { return body.at("data"); }
};

struct Player {
  int uid = 0;
  std::string token;
};

class Wire {
 public:
  // The port is read once here, so the server must already be running.
  explicit Wire(const DevServer& server) : client_("127.0.0.1", server.port()) {
    client_.set_connection_timeout(2, 0);
    client_.set_read_timeout(5, 0);
  }

  void SetReadTimeout(double seconds) {
    // Splits into whole seconds and microseconds: 0.2 becomes 0 and 200000.
    client_.set_read_timeout(static_cast<time_t>(seconds), static_cast<time_t>((seconds - static_cast<time_t>(seconds)) * 1e6));
  }

  // The header is the whole Authorization value, so a test can send a malformed one; nullopt sends
  // none.
  Result PostText(std::string_view endpoint, const std::string& text, const std::optional<std::string>& header = {}) {
    httplib::Headers headers;
    if (header) headers.emplace("Authorization", *header);
    return Take(client_.Post((std::string(DevServer::kBasePath) + std::string(endpoint)).c_str(), headers, text,
                             "application/json"));
  }
  Result Post(std::string_view endpoint, const Json& body, const std::string& token) {
    return PostText(endpoint, body.dump(), "Bearer " + token);
  }
  Result Post(std::string_view endpoint, const Json& body) { return PostText(endpoint, body.dump()); }
  Result Get(const std::string& path) { return Take(client_.Get(path.c_str())); }

  Player SignIn(const std::string& id, const std::string& platform = "guest") {
    Result r = Post("auth/login", Json{{"uid", 0}, {"v", 1000}, {"p", "android"}, {"d", "dev"}, {"auth_id", id},
                                       {"auth_platform", platform}});
    EXPECT_EQ(r.code(), 200) << r.text;
    // A failed sign-in returns uid 0 and an empty token.
    if (r.code() != 200) return {};
    return Player{r.data().at("uid").get<int>(), r.data().at("token").get<std::string>()};
  }

 private:
  static Result Take(const httplib::Result& res) {
    Result r;
    if (!res) return r;
    r.status = res->status;
    r.text = res->body;
    r.body = Json::parse(res->body, nullptr, false);
    r.wwwAuthenticate = res->get_header_value("WWW-Authenticate");
    return r;
  }

  httplib::Client client_;
};

inline Json Envelope(int uid) { return Json{{"uid", uid}, {"v", 1000}, {"p", "android"}, {"d", "device-1"}}; }

inline Json WithFields(Json base, const Json& fields) {
  // A field already in base is replaced, so a test can override one value of an Envelope.
  for (auto it = fields.begin(); it != fields.end(); ++it) base[it.key()] = it.value();
  return base;
}

}  // namespace kelvaris::testing
