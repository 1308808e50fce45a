#pragma once
// The game-server endpoints: each reads its request record from a parsed JSON body and answers the
// envelope {code, msg, data}. Requests the server cannot read answer HTTP 400; requests it reads but
// refuses answer HTTP 200 with their own code (the client tells the two apart).
#include <cstdint>
#include <string_view>

#include "tools/devserver/GameStore.h"
#include "tools/devserver/Json.h"
#include "tools/devserver/ServerSettings.h"

namespace kelvaris::devserver {

// Envelope codes besides HTTP-like ones: the account is signed in on another device.
constexpr int kCodeOk = 200;
constexpr int kCodeInUseElsewhere = 70000;

struct Answer {
  int status = 200;  // HTTP status
  Json body;         // the envelope
};

Json Envelope(int code, std::string_view msg, Json data = nullptr);
Answer Error(int status, std::string_view msg);  // HTTP status and envelope code alike
Answer Ok(Json data = nullptr);                  // code 200, "ok"
Answer Refused(int code, std::string_view msg);  // read but refused: HTTP 200 with its own code
Answer BadRequest(const std::string& msg);       // not readable: HTTP 400

struct Call {
  GameStore& store;
  const ServerSettings& settings;
  int64_t now;        // Unix seconds
  int uid;            // from the bearer token; 0 for endpoints without one
  const Json& body;   // a JSON object
};

struct Endpoint {
  std::string_view path;  // under the base path, e.g. "users/data/save"
  bool needsToken;
  Answer (*handler)(const Call&);
};

// The endpoint at a path under the base path, or null.
const Endpoint* FindEndpoint(std::string_view path);
// The same among the "clan/..." endpoints (ClanApi.cpp).
const Endpoint* FindClanEndpoint(std::string_view path);

// Ranking weeks run from Monday 00:00 UTC; the number counts weeks since the one holding 1970-01-01.
int WeekNumber(int64_t now);
// The UTC date as year × 10000 + month × 100 + day.
int DateNumber(int64_t now);

// Puts the settings' seed players and mail into the store.
void ApplySeed(GameStore& store, const ServerSettings& settings, int64_t now);

}  // namespace kelvaris::devserver
