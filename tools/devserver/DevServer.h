#pragma once
// The development game server and content server, on cpp-httplib and SQLite. The constructor binds
// 127.0.0.1 (port 0: an ephemeral one) and serves from background threads until Stop() or the destructor.
//
//   POST /kelvaris_ss/<endpoint>       the game-server protocol (GameApi.h), JSON envelope answers
//   GET  /kelvaris-ss/prod/<file>      the spec document and text rows from the content folder
//   POST /kelvaris_legacy/<path>       the legacy account server (LegacyServer.h)
//   POST /studio_analytics/index.php   the studio's analytics service (StudioAnalytics.h)
//   POST /studio_common/family_policy  the studio's age-policy service (form "studio_id", "app_id")
//   GET  /net_verify                   the network verifier's probe: 204, no body
//
// Tests reach past the protocol through the hooks below: faults per path, the request log, mail, save
// parts and their forceChanged flags, versions, status and bans. Every method is thread-safe.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/devserver/GameStore.h"
#include "tools/devserver/Json.h"
#include "tools/devserver/ServerSettings.h"

namespace kelvaris::devserver {

class DevServer {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 0;          // 0: an ephemeral port
    std::string dataDir;   // holds devserver.sqlite; "" keeps the records in memory
    ServerSettings settings;
    // The request log keeps at most 10000 entries and this many bytes of bodies and answers; the oldest
    // go first (the newest always stays).
    size_t maxLogBytes = 64u * 1024 * 1024;
  };

  struct LoggedRequest {
    std::string method;
    std::string path;  // decoded, without the query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    int status = 0;    // HTTP status of the answer; 0 while pending or when the connection was dropped
    std::string answer;

    std::string Header(std::string_view name) const;  // ignoring case; "" when absent
    bool HasHeader(std::string_view name) const;
  };

  static constexpr const char* kBasePath = "/kelvaris_ss/";
  static constexpr const char* kContentPath = "/kelvaris-ss/prod/";
  static constexpr const char* kLegacyPath = "/kelvaris_legacy/";
  static constexpr const char* kFamilyPolicyPath = "/studio_common/family_policy";
  static constexpr const char* kNetVerifyPath = "/net_verify";
  static constexpr const char* kPromoInfoPath = "/studio_promo/bantro/get_bantro_info";
  static constexpr const char* kPromoImagePath = "/studio_promo/images/";
  static constexpr const char* kStudioCdnPath = "/studio_cdn/";

  explicit DevServer(Options options);
  DevServer();  // in memory, default settings
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  bool running() const;
  const std::string& error() const;  // why it is not running
  int port() const;
  // "http://127.0.0.1:<port>/kelvaris_ss/", the game server's base address.
  std::string BaseUrl() const;
  // "http://127.0.0.1:<port>" + path.
  std::string Url(std::string_view path = "/") const;
  // The content addresses with their "{0}" / "{1}" holes, as the client formats them.
  std::string SpecUrlPattern() const;
  std::string LanguageUrlPattern() const;
  // "http://127.0.0.1:<port>/kelvaris_legacy/", the legacy server's base address.
  std::string LegacyUrl() const;
  // "http://127.0.0.1:<port>/studio_analytics", the analytics host the client appends "/index.php" to.
  std::string AnalyticsHost() const;
  // "http://127.0.0.1:<port>/studio_common/family_policy", the age-policy service.
  std::string FamilyPolicyUrl() const;
  // "http://127.0.0.1:<port>/net_verify", the network verifier's probe.
  std::string NetVerifyUrl() const;
  // "http://127.0.0.1:<port>/studio_promo", the cross-promotion host the client appends "/bantro/..." to.
  std::string PromoHost() const;
  // "http://127.0.0.1:<port>/studio_cdn", the studio content host ("<host>/<project>/<file>").
  std::string StudioCdnHost() const;
  // Stops serving and waits for the threads; a delayed answer is cut short. Idempotent.
  void Stop();

  // Faults, each replacing a path's answer until cleared, for the next `times` requests (-1: every one).
  // A path without a leading '/' is an endpoint under the base path ("users/data/save").
  void FailWithStatus(std::string_view path, int status, std::string body = {}, int times = -1);
  // HTTP 200 with {code, msg, data}; the endpoint does not run.
  void AnswerCode(std::string_view path, int code, Json data = nullptr, int times = -1);
  // The endpoint runs (and stores what it stores); its answer's code is replaced.
  void OverrideCode(std::string_view path, int code, int times = -1);
  // Waits, then answers normally.
  void Delay(std::string_view path, double seconds, int times = -1);
  // Closes the connection without sending a byte.
  void DropConnection(std::string_view path, int times = -1);
  // HTTP 200 with a body that is neither JSON nor UTF-8.
  void SendGarbage(std::string_view path, int times = -1);
  void ClearFault(std::string_view path);
  void ClearFaults();

  // The request log, in arrival order.
  std::vector<LoggedRequest> requests() const;
  size_t RequestCount(std::string_view path) const;
  void ClearRequests();

  // Player data.
  std::optional<int> FindUid(std::string_view platform, std::string_view authId);
  int AddMail(const Mail& mail);  // the new post_id; 0 on failure
  // Mail to a clan's members (mail.uid 0: all who joined before now); the new post_id, 0 on failure.
  int AddClanMail(int clanId, const Mail& mail);
  std::optional<std::string> SavePart(int uid, std::string_view category);
  bool PutSavePart(int uid, std::string_view category, const std::string& json);
  // Sets forceChanged in a stored part; false when the player has no such part (or it is no object).
  bool SetForceChanged(int uid, std::string_view category, bool value);
  bool SetBanned(int uid, bool banned);
  std::vector<Payment> Payments(int uid);
  std::optional<Account> FindAccount(int uid);
  // An account on the legacy server for that sign-in, with its old save (the records of its
  // "data/getUserData" answer); its legacy uid.
  int AddLegacyAccount(std::string_view platform, std::string_view authId, Json userData);

  // Studio analytics: the reports recorded so far, oldest first; the app key reports must carry (none:
  // any token).
  std::vector<AnalyticsEvent> AnalyticsEvents();
  void SetAnalyticsAppKey(std::optional<std::string> key);

  // Settings.
  void SetVersion(const VersionSettings& version);
  VersionSettings version() const;
  void SetStatus(int status);
  void SetSpecVersion(int version);
  void SetLanguageVersion(int version);
  void SetConfig(std::vector<ConfigRow> rows);  // exactly these rows, none added
  void SetFamilyPolicy(const FamilyPolicySettings& policy);
  void SetPromo(const PromoSettings& promo);
  // The server clock in Unix seconds; nullopt goes back to the system clock.
  void SetNow(std::optional<int64_t> unixSeconds);
  int64_t Now() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kelvaris::devserver
