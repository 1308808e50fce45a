/*
 * Runs an HTTP server inside the calling process that plays the game's backend: the game API over
 * a GameStore, legacy accounts, analytics, policy and promotion records, and content files. Serve
 * logs a request, Respond applies a fault injected for its path, Route picks the handler by path,
 * and the finished answer goes back into the log entry. One mutex guards the log, the faults, the
 * settings pointer, the fixed clock and the stop flags; handlers work on an immutable settings
 * snapshot. The constructor opens and seeds the store, then installs handlers, binds and starts
 * the listening thread, and Stop wakes delayed requests before joining that thread.
 */
#include "tools/devserver/DevServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include "tools/devserver/GameApi.h"
#include "tools/devserver/LegacyServer.h"
#include "tools/devserver/StudioAnalytics.h"

namespace kelvaris::devserver {

namespace {

namespace fs = std::filesystem;

// Works together with maxLogBytes: going over either limit makes TrimLogLocked remove the oldest
// entries.
constexpr size_t kMaxLogEntries = 10000;
// Enough workers that a few dozen slow clients leave room for everyone else.
constexpr size_t kWorkerThreads = 96;
// Used for writes as well as reads.
constexpr time_t kReadTimeoutSeconds = 2;
constexpr int kMaxJsonDepth = 64;
// Checked before the regexes run, so they are never handed a long name taken from a request path.
constexpr size_t kMaxContentName = 64;

// Thrown from the JSON parse callback to abandon a parse. It does not derive from std::exception,
// so Game needs its own handler for it; otherwise Serve's catch-all would turn a bad body into a
// 500.
struct TooDeep {};

// Compares without regard to letter case, as HTTP header names and the Bearer scheme require. The
// casts to unsigned char matter because std::tolower is undefined for negative values.
bool NameEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// substr clamps its length, so a string shorter than the prefix compares unequal instead of
// throwing.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Status, Code, Drop and Garbage replace the answer, and the request never reaches Route.
// OverrideCode and Delay let it through, so its effects on the store still happen.
enum class FaultKind { Status, Code, OverrideCode, Delay, Drop, Garbage };

struct Fault {
  FaultKind kind = FaultKind::Status;
  int status = 0;  // HTTP status, or the envelope code
  std::string body;
  Json data;
  double seconds = 0.0;
  // Number of requests the fault still applies to. A negative value means no limit, since
  // TakeFault counts down positive values only.
  int times = -1;
};

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
  // Makes Serve cut the connection and ignore the other fields.
  bool drop = false;
};

// Keeps the HTTP status of the Answer apart from its body, which carries its own envelope code: an
// application error can travel with HTTP 200.
Reply FromAnswer(const Answer& a) { return Reply{a.status, Dump(a.body), "application/json", {}, false}; }

const std::string& GarbageBody() {
  using namespace std::string_literals;
  // The s suffix keeps the length of the literal. Built from a plain char pointer, the string
  // would end at the embedded zero byte.
  static const std::string kBody = "\x89PNG\r\n\x1a\n{\"code\":2\0\xff\xfe]}"s;
  return kBody;
}

// Ports are stored in network byte order, hence ntohs. The -1 for other address families matches
// no real port, so such sockets are passed over by the search below.
int PortOf(const sockaddr_storage& a) {
  if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
  if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
  return -1;
}

// Shuts the server's end of one connection, found by its two ports: the library hands no sockets to
// handlers.
void ShutDownConnection(int serverPort, int clientPort) {
  // With an error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
    const int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_storage local{}, peer{};
    socklen_t localLen = sizeof local, peerLen = sizeof peer;
    // getsockname fails for descriptors that are not sockets, which filters out files and pipes.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0 || PortOf(local) != serverPort) continue;
    // The listening socket shares the server port but has no peer, so getpeername fails and it is
    // left alone. The match is only shut down, not closed: the library still owns the descriptor
    // and closes it itself.
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0 || PortOf(peer) != clientPort) continue;
    ::shutdown(fd, SHUT_RDWR);
    return;
  }
}

std::string FaultKey(std::string_view path) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  return DevServer::kBasePath + std::string(path);
}

// Only the first Authorization header counts. A missing header, another scheme and an empty token
// all give an empty string, so callers cannot tell them apart.
std::string BearerToken(const httplib::Request& req) {
  for (const auto& [name, value] : req.headers) {
    if (!NameEquals(name, "Authorization")) continue;
    std::string_view v = value;
    // The seven characters include the space, so "Bearer" alone or "Bearerabc" is refused, while
    // "bearer  abc " yields "abc" once the spaces around it are trimmed.
    if (v.size() < 7 || !NameEquals(v.substr(0, 7), "Bearer ")) return {};
    v.remove_prefix(7);
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return std::string(v);
  }
  return {};
}

// Set while a request is answered by Serve, so the library's error hook leaves that answer alone.
thread_local bool tAnsweredByServe = false;

// Accepts spec documents such as "kelvaris-ss-spec-12.json" and text documents such as
// "kelvaris-ss-zh_CN-3.json", where the middle part starts with a letter and has at most 16
// characters. The regexes are static, so they are compiled once rather than per request.
bool IsContentName(const std::string& name) {
  if (name.size() > kMaxContentName) return false;
  static const std::regex kSpec("kelvaris-ss-spec-[0-9]{1,9}\\.json");
  static const std::regex kText("kelvaris-ss-[A-Za-z][A-Za-z_]{0,15}-[0-9]{1,9}\\.json");
  return std::regex_match(name, kSpec) || std::regex_match(name, kText);
}

// A file or folder name of its own: [A-Za-z0-9._-], 1 to 64 bytes, not "." or "..".
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
  for (char c : name) {
    // The ranges are spelled out because the answer of isalnum depends on the C locale.
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Deliberately broad: ".." anywhere counts, so even "a..b" is refused, as are both slash kinds and
// control bytes. Callers use it to answer 403 instead of 404. The unsigned cast keeps bytes from
// 0x80 up from looking like control characters where char is signed.
bool LeavesFolder(std::string_view name) {
  if (name.find("..") != std::string_view::npos) return true;
  for (char c : name) {
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return true;
  }
  return false;
}

}  // namespace

// Returns the first match, ignoring case. A missing header and one with an empty value both give
// an empty string; HasHeader tells them apart.
std::string DevServer::LoggedRequest::Header(std::string_view name) const {
  for (const auto& [k, v] : headers) {
    if (NameEquals(k, name)) return v;
  }
  return {};
}

bool DevServer::LoggedRequest::HasHeader(std::string_view name) const {
  for (const auto& [k, v] : headers) {
    if (NameEquals(k, name)) return true;
  }
  return false;
}

// The mutex covers the members declared after it, except maxLogBytes and bodyLimit. Those two,
// port and error are written by the constructor before the thread starts and are read without a
// lock. Calls into store, legacy and analytics are made without holding the mutex.
struct DevServer::Impl {
  httplib::Server server;
  std::thread thread;
  int port = -1;
  std::string error;
  std::unique_ptr<GameStore> store;
  LegacyServer legacy;
  StudioAnalytics analytics;

  mutable std::mutex mutex;
  // Wakes requests held by a Delay fault when the server stops.
  std::condition_variable stopped;
  bool stopping = false;
  // Set by the first Stop, so that a later one, such as the destructor's, does not join again.
  bool joined = false;
  // Never changed in place: ChangeSettings swaps in a new object, so a request holding the old
  // pointer keeps a consistent view.
  std::shared_ptr<const ServerSettings> settings;
  // Keyed by full request path as FaultKey builds it, with at most one fault per path.
  std::map<std::string, Fault, std::less<>> faults;
  std::deque<LoggedRequest> log;
  uint64_t logDropped = 0;  // entries removed from the front, so ids stay valid
  size_t logBytes = 0;      // bodies and answers held by the log
  size_t maxLogBytes = 0;
  size_t bodyLimit = 0;  // the library's payload limit

  // Headers, method and path are not counted; for those only the entry limit bounds the memory.
  static size_t EntryBytes(const LoggedRequest& e) { return e.body.size() + e.answer.size(); }
  // Oldest first, down to both caps; the newest entry always stays.
  void TrimLogLocked() {
    // With maxLogBytes at 100 and entries of 60, 30 and 40 bytes, the total of 130 drops the first
    // entry and leaves 70. A single entry of 500 bytes stays, because the loop needs more than
    // one.
    while (log.size() > 1 && (log.size() > kMaxLogEntries || logBytes > maxLogBytes)) {
      logBytes -= EntryBytes(log.front());
      log.pop_front();
      ++logDropped;
    }
  }
  // When set, replaces the system clock for the requests and for the data hooks that pass a time.
  std::optional<int64_t> fixedNow;

  // Takes the mutex, which is not recursive, so code already holding it has to call NowLocked
  // instead.
  int64_t Now() const {
    std::lock_guard lock(mutex);
    return NowLocked();
  }
  int64_t NowLocked() const {
    if (fixedNow) return *fixedNow;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  }

  std::shared_ptr<const ServerSettings> Settings() const {
    std::lock_guard lock(mutex);
    return settings;
  }
  template <typename Change>
  void ChangeSettings(Change change) {
    // The lock is held over copy, change and swap, so two changes at once cannot lose one another.
    // The callback runs under it and must not call Now or Settings, which would deadlock.
    std::lock_guard lock(mutex);
    auto next = std::make_shared<ServerSettings>(*settings);
    change(*next);
    settings = std::move(next);
  }

  // Adds an entry and returns the id with which Finish finds it again. The entry is built before
  // the lock is taken, so copying a large body does not hold up other requests.
  uint64_t Log(const httplib::Request& req, int status, std::string answer) {
    LoggedRequest entry;
    entry.method = req.method;
    entry.path = req.path;
    for (const auto& [k, v] : req.headers) {
      // The library adds the connection's addresses as headers; they were not sent.
      if (k == "REMOTE_ADDR" || k == "REMOTE_PORT" || k == "LOCAL_ADDR" || k == "LOCAL_PORT") continue;
      entry.headers.emplace_back(k, v);
    }
    entry.body = req.body;
    entry.status = status;
    entry.answer = std::move(answer);
    std::lock_guard lock(mutex);
    logBytes += EntryBytes(entry);
    log.push_back(std::move(entry));
    // The id is the entry's position counted from the first request ever logged: with 5 entries
    // dropped and 3 held, the newest has id 7. Trimming raises logDropped by as much as it shrinks
    // the log, so ids stay stable.
    const uint64_t id = logDropped + log.size() - 1;
    TrimLogLocked();
    return id;
  }

  void Finish(uint64_t id, int status, const std::string& answer) {
    std::lock_guard lock(mutex);
    // The entry may have been trimmed or cleared while the request was being answered; then there
    // is nothing to update. The first test also keeps the unsigned subtraction from wrapping.
    if (id < logDropped || id - logDropped >= log.size()) return;
    LoggedRequest& entry = log[id - logDropped];
    entry.status = status;
    // Only the answer changes, so its old size is taken out of the total and the new one added.
    logBytes -= entry.answer.size();
    entry.answer = answer;
    logBytes += entry.answer.size();
    // May remove the very entry just updated, so the reference must not be used after this.
    TrimLogLocked();
  }

  // Returns a copy and uses up one of the fault's turns. With times at 2, the first call leaves 1
  // and the second erases the entry; with -1 it stays until cleared or replaced.
  std::optional<Fault> TakeFault(const std::string& path) {
    std::lock_guard lock(mutex);
    auto it = faults.find(path);
    if (it == faults.end()) return std::nullopt;
    Fault f = it->second;
    if (it->second.times > 0 && --it->second.times == 0) faults.erase(it);
    return f;
  }

  void SetFault(std::string_view path, Fault fault) {
    // Zero turns means nothing to inject, and a fault already set for the path stays in place.
    if (fault.times == 0) return;
    std::lock_guard lock(mutex);
    faults[FaultKey(path)] = std::move(fault);
  }

  void Serve(const httplib::Request& req, httplib::Response& res) {
    // Set before any work, since the library calls its error hook for error statuses after this
    // handler returns and would otherwise replace the answer built here.
    tAnsweredByServe = true;
    // Logged before it is answered, so a request that is still delayed or was dropped shows up
    // too, with status 0 and an empty answer.
    const uint64_t id = Log(req, 0, {});
    Reply reply;
    // Whatever a handler throws becomes a 500 in the usual envelope, so the client still gets a
    // body it can parse.
    try {
      reply = Respond(req);
    } catch (const std::exception& e) {
      reply = FromAnswer(Error(500, std::string("internal error: ") + e.what()));
    } catch (...) {
      reply = FromAnswer(Error(500, "internal error"));
    }
    // Finish is skipped, so a dropped request keeps status 0 in the log. What the library writes
    // afterwards meets a socket that is already shut.
    if (reply.drop) {
      ShutDownConnection(port, req.remote_port);
      return;
    }
    res.status = reply.status;
    for (const auto& [k, v] : reply.headers) res.set_header(k, v);
    res.set_content(reply.body, reply.contentType);
    // Runs before the library sends the response, so once a client has its answer, the log entry
    // is complete.
    Finish(id, reply.status, reply.body);
  }

  Reply Respond(const httplib::Request& req) {
    std::optional<int> overrideCode;
    if (std::optional<Fault> fault = TakeFault(req.path)) {
      switch (fault->kind) {
        case FaultKind::Status:
          return Reply{fault->status, fault->body, "text/plain", {}, false};
        case FaultKind::Code:
          // HTTP 200 with the injected code inside the envelope: the transport succeeds and the
          // call itself fails.
          return FromAnswer(devserver::Answer{200, Envelope(fault->status, "injected", fault->data)});
        case FaultKind::Drop:
          return Reply{0, {}, {}, {}, true};
        case FaultKind::Garbage:
          return Reply{200, GarbageBody(), "application/json", {}, false};
        case FaultKind::OverrideCode:
          overrideCode = fault->status;
          break;
        case FaultKind::Delay: {
          // wait_for releases the mutex while it sleeps, so other requests go on. The lock ends
          // with this block, before Route runs, because Route takes the same mutex through Now and
          // Settings.
          std::unique_lock lock(mutex);
          stopped.wait_for(lock, std::chrono::duration<double>(fault->seconds), [this] { return stopping; });
          // Stopping cuts the delay short, and the request is refused without being routed.
          if (stopping) return FromAnswer(Error(503, "server stopping"));
          break;
        }
      }
    }
    Reply reply = Route(req);
    if (overrideCode) {
      // Parsing without exceptions yields a discarded value for bodies that are not JSON, such as
      // a picture, and those pass through unchanged. In an object only code and msg are replaced;
      // the real data and the HTTP status stay.
      Json body = Json::parse(reply.body, nullptr, false);
      if (body.is_object()) {
        body["code"] = *overrideCode;
        body["msg"] = "injected";
        reply.body = Dump(body);
      }
    }
    return reply;
  }

  // The first match wins. Prefix routes pass on the rest of the path after the prefix, while the
  // others need the whole path to be equal.
  Reply Route(const httplib::Request& req) {
    if (StartsWith(req.path, kBasePath)) return Game(req, req.path.substr(std::string_view(kBasePath).size()));
    if (StartsWith(req.path, kContentPath)) return Content(req, req.path.substr(std::string_view(kContentPath).size()));
    if (StartsWith(req.path, kLegacyPath)) {
      LegacyServer::Reply r = legacy.Handle(std::string_view(req.path).substr(std::string_view(kLegacyPath).size()),
                                            req.method, req.body, BearerToken(req), Now());
      return Reply{r.status, std::move(r.body), "application/json", {}, false};
    }
    if (req.path == StudioAnalytics::kPath) {
      // Analytics gets the store as well, alongside the time in force for this request.
      StudioAnalytics::Reply r = analytics.Handle(req.method, req.body, Now(), *store);
      return Reply{r.status, std::move(r.body), "application/json", {}, false};
    }
    if (req.path == kFamilyPolicyPath) return FamilyPolicy(req);
    if (req.path == kNetVerifyPath) return NetVerify(req);
    if (req.path == DevServer::kPromoInfoPath) return PromoInfo(req);
    if (StartsWith(req.path, DevServer::kPromoImagePath)) {
      return PromoImage(req, req.path.substr(std::string_view(DevServer::kPromoImagePath).size()));
    }
    if (StartsWith(req.path, DevServer::kStudioCdnPath)) {
      return StudioCdn(req, req.path.substr(std::string_view(DevServer::kStudioCdnPath).size()));
    }
    return FromAnswer(Error(404, "unknown path " + req.path));
  }

  // The cross-promotion service answers its bare record for a request naming the app and the device.
  Reply PromoInfo(const httplib::Request& req) {
    if (req.method != "POST") {
      Reply r = FromAnswer(Error(405, req.path + " takes POST"));
      r.headers.emplace_back("Allow", "POST");
      return r;
    }
    const Json body = Json::parse(req.body, nullptr, false);
    // The contains tests have to come before the lookups: on a const Json, operator[] with a
    // missing key is undefined.
    if (!body.is_object() || !body.contains("app_key") || !body["app_key"].is_string() || !body.contains("device") ||
        !body["device"].is_string()) {
      return FromAnswer(Error(400, "app_key and device are required strings"));
    }
    // Copied out, because the snapshot pointer is a temporary that is gone at the end of this
    // statement.
    const PromoSettings p = Settings()->promo;
    Json version = Json::object();
    version["table_name"] = p.table_name;
    version["table_version"] = p.table_version;
    Json image = Json::object();
    image["app_id"] = p.app_id;
    // Points back at this server, so the pictures named below are fetched through PromoImage.
    image["url"] = "http://127.0.0.1:" + std::to_string(port) + DevServer::kPromoImagePath;
    image["icon_name"] = p.icon_name;
    image["front_popup_name"] = p.front_popup_name;
    image["banner_name"] = p.banner_name;
    image["banner_web_name"] = p.banner_web_name;
    image["banner_web_rolling_name"] = p.banner_web_rolling_name;
    image["video_url"] = p.video_url;
    Json answer = Json::object();
    answer["show_on"] = p.show_on;
    answer["data_version"] = version;
    answer["bantro_url"] = p.bantro_url;
    answer["bantro_image_info"] = image;
    return Reply{200, Dump(answer), "application/json", {}, false};
  }

  // A file of `folder` by a plain name, never outside it.
  Reply ServeFile(const httplib::Request& req, const fs::path& folder, const std::string& name,
                  const std::string& contentType) {
    if (req.method != "GET" && req.method != "HEAD") {
      Reply r = FromAnswer(Error(405, req.path + " takes GET"));
      r.headers.emplace_back("Allow", "GET");
      return r;
    }
    if (LeavesFolder(name) || !IsPlainName(name)) return FromAnswer(Error(403, "path leaves the content folder"));
    std::error_code ec;
    // Both paths are resolved through symbolic links before they are compared, so a link inside
    // the folder that leads elsewhere gives 403. weakly_canonical accepts a file that does not
    // exist, which then gets its 404 from the failed open.
    const fs::path dir = fs::weakly_canonical(folder, ec);
    const fs::path file = fs::weakly_canonical(dir / name, ec);
    if (ec || file.parent_path() != dir) return FromAnswer(Error(403, "path leaves the content folder"));
    std::ifstream in(file, std::ios::binary);
    if (!in) return FromAnswer(Error(404, "no content file " + name));
    // The file is read whole, in binary mode, so the bytes go out as they are on disk.
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Reply{200, bytes.str(), contentType, {}, false};
  }

  Reply PromoImage(const httplib::Request& req, const std::string& name) {
    // Tested before the extension, so a name with a slash or ".." gets 403 rather than 404.
    if (LeavesFolder(name)) return FromAnswer(Error(403, "path leaves the content folder"));
    // Five characters are the least that leaves a name in front of ".png".
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0) {
      return FromAnswer(Error(404, "no promotion picture " + name));
    }
    return ServeFile(req, fs::path(Settings()->contentDir) / "promo", name, "image/png");
  }

  // "<project>/<project>-spec-<version>.json", the spec document of content/ by that name.
  Reply StudioCdn(const httplib::Request& req, const std::string& rest) {
    // For "abc/abc-spec-12.json" the project is "abc" and the name "abc-spec-12.json"; the name
    // must begin with the project, and the remaining "-spec-12.json" must match kVersion.
    const size_t slash = rest.find('/');
    if (slash == std::string::npos) return FromAnswer(Error(404, "no studio content " + rest));
    const std::string project = rest.substr(0, slash);
    const std::string name = rest.substr(slash + 1);
    if (!IsPlainName(project)) return FromAnswer(Error(403, "path leaves the content folder"));
    static const std::regex kVersion("-spec-[0-9]{1,9}\\.json");
    if (name.compare(0, project.size(), project) != 0 ||
        !std::regex_match(name.substr(std::min(project.size(), name.size())), kVersion)) {
      if (LeavesFolder(name)) return FromAnswer(Error(403, "path leaves the content folder"));
      return FromAnswer(Error(404, "no studio content " + rest));
    }
    // The project folder exists only in the URL; the file itself lies directly in contentDir.
    return ServeFile(req, fs::path(Settings()->contentDir), name, "application/json");
  }

  // What a network that really reaches the internet answers: no content.
  Reply NetVerify(const httplib::Request& req) {
    if (req.method != "GET") {
      Reply r = FromAnswer(Error(405, req.path + " takes GET"));
      r.headers.emplace_back("Allow", "GET");
      return r;
    }
    return Reply{204, {}, "text/plain", {}, false};
  }

  // The policy service answers its bare record, as the studio's common services do; a request without
  // both ids is refused.
  Reply FamilyPolicy(const httplib::Request& req) {
    if (req.method != "POST") {
      Reply r = FromAnswer(Error(405, req.path + " takes POST"));
      r.headers.emplace_back("Allow", "POST");
      return r;
    }
    // The body is form text, name=value pairs joined by "&", and has the same syntax as a query
    // string.
    httplib::Params form;
    httplib::detail::parse_query_text(req.body, form);
    auto field = [&form](const char* name) {
      auto it = form.find(name);
      return it == form.end() ? std::string() : it->second;
    };
    // The lookup gives an empty string for a missing field, so missing and empty ids are refused
    // alike.
    if (field("studio_id").empty() || field("app_id").empty()) {
      return FromAnswer(Error(400, "studio_id and app_id are required"));
    }
    const FamilyPolicySettings policy = Settings()->familyPolicy;
    Json answer = Json::object();
    answer["id"] = policy.id;
    answer["app_name"] = policy.app_name;
    answer["popup_on_android"] = policy.popup_on_android;
    answer["popup_on_ios"] = policy.popup_on_ios;
    return Reply{200, Dump(answer), "application/json", {}, false};
  }

  // Checks run in a fixed order: endpoint, method, size, JSON, token, handler. A broken body
  // therefore gets 400 even when the token is missing too.
  Reply Game(const httplib::Request& req, const std::string& name) {
    const Endpoint* endpoint = FindEndpoint(name);
    if (!endpoint) return FromAnswer(Error(404, "unknown endpoint " + req.path));
    if (req.method != "POST") {
      Reply r = FromAnswer(Error(405, req.path + " takes POST"));
      r.headers.emplace_back("Allow", "POST");
      return r;
    }
    // One snapshot serves the whole call, so a settings change in the middle cannot mix old and
    // new values.
    std::shared_ptr<const ServerSettings> s = Settings();
    if (req.body.size() > bodyLimit) return FromAnswer(TooLarge());
    Json body;
    try {
      // Nesting is bounded so that writing a stored record back never recurses without end.
      body = Json::parse(req.body, [](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxJsonDepth) throw TooDeep();
        return true;
      });
    } catch (const Json::parse_error& e) {
      // parse_error derives from Json::exception, so its handler has to stand before the general
      // one.
      return FromAnswer(Error(400, std::string("body is not JSON: ") + e.what()));
    } catch (const TooDeep&) {
      return FromAnswer(Error(400, "body nests deeper than " + std::to_string(kMaxJsonDepth) + " levels"));
    } catch (const Json::exception& e) {
      // A number out of range (1e999) and the like: a bad body as much as a syntax error is.
      return FromAnswer(Error(400, std::string("body is not usable JSON: ") + e.what()));
    }
    // Valid JSON such as a list or a number is refused here, so endpoint handlers can count on an
    // object.
    if (!body.is_object()) return FromAnswer(Error(400, "body must be a JSON object"));

    // Stays 0 for endpoints that need no token.
    int uid = 0;
    if (endpoint->needsToken) {
      const std::string token = BearerToken(req);
      switch (store->CheckToken(token, uid)) {
        case GameStore::TokenState::Current:
          break;
        case GameStore::TokenState::Superseded:
          // The save is the call that tells the player; elsewhere the old token is simply refused.
          if (endpoint->path == "users/data/save") {
            // Sent with HTTP 200, so the client finds the reason in the envelope's code.
            return FromAnswer(devserver::Answer{200, Envelope(kCodeInUseElsewhere, "account signed in on another device")});
          }
          [[fallthrough]];
        case GameStore::TokenState::Unknown: {
          // An empty token goes through CheckToken like any other; only the message tells the two
          // cases apart.
          Reply r = FromAnswer(Error(401, token.empty() ? "missing bearer token" : "invalid bearer token"));
          r.headers.emplace_back("WWW-Authenticate", "Bearer");
          return r;
        }
      }
    }
    const Call call{*store, *s, Now(), uid, body};
    return FromAnswer(endpoint->handler(call));
  }

  Reply Content(const httplib::Request& req, const std::string& name) {
    if (req.method != "GET" && req.method != "HEAD") {
      Reply r = FromAnswer(Error(405, req.path + " takes GET"));
      r.headers.emplace_back("Allow", "GET");
      return r;
    }
    // Comes before the name test so that an attempt to climb out of the folder answers 403, while
    // a merely unknown name answers 404.
    if (LeavesFolder(name)) return FromAnswer(Error(403, "path leaves the content folder"));
    if (!IsContentName(name)) return FromAnswer(Error(404, "no content file " + name));
    std::error_code ec;
    // The same check on resolved paths as in ServeFile: a matching name that is a link out of the
    // folder is refused.
    const fs::path dir = fs::weakly_canonical(fs::path(Settings()->contentDir), ec);
    const fs::path file = fs::weakly_canonical(dir / name, ec);
    if (ec || file.parent_path() != dir) return FromAnswer(Error(403, "path leaves the content folder"));
    std::ifstream in(file, std::ios::binary);
    if (!in) return FromAnswer(Error(404, "no content file " + name));
    std::ostringstream text;
    text << in.rdbuf();
    return Reply{200, text.str(), "application/json", {}, false};
  }

  // Names the limit the library enforces, fixed when the server started, whatever the settings say now.
  devserver::Answer TooLarge() const {
    return Error(413, "body larger than " + std::to_string(bodyLimit) + " bytes");
  }

  // Answers the library gives itself (a body over the size limit, an unreadable request) get the envelope.
  httplib::Server::HandlerResponse LibraryError(const httplib::Request& req, httplib::Response& res) {
    // Unhandled tells the library to keep the response as Serve left it. The flag is cleared
    // because the worker thread goes on to other requests.
    if (tAnsweredByServe) {
      tAnsweredByServe = false;
      return httplib::Server::HandlerResponse::Unhandled;
    }
    devserver::Answer a = res.status == 413 ? TooLarge() : Error(res.status, "request not understood");
    const std::string body = Dump(a.body);
    res.set_content(body, "application/json");
    // Serve never saw this request, so its entry is written here in one go, with the answer
    // already known.
    Log(req, res.status, body);
    return httplib::Server::HandlerResponse::Handled;
  }

  // Called by the owner and again by the destructor; only the first call does the work, and later
  // ones return at once.
  void Stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
      if (joined) return;
      joined = true;
    }
    // The flag was set under the lock, so a delayed request either sees it before waiting or gets
    // this wake-up. Without it, the join below would sit out the remaining delay.
    stopped.notify_all();
    // There is no thread when the constructor gave up on the store or the port.
    if (thread.joinable()) {
      // listen_after_bind may still be starting; stop() only works once it runs.
      for (int i = 0; i < 2000 && !server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      server.stop();
      thread.join();
    }
  }
};

namespace {
// A named default keeps gcc's optimiser from a false maybe-uninitialized on a temporary Options{}.
DevServer::Options DefaultOptions() {
  DevServer::Options options;
  return options;
}
}  // namespace

DevServer::DevServer() : DevServer(DefaultOptions()) {}

// A store that cannot be opened or a port that cannot be bound does not throw: the object stays
// usable for queries, with error() set, port() at -1 and running() false.
DevServer::DevServer(Options options) : impl_(std::make_unique<Impl>()) {
  // A client that gives up (time-out, dropped connection) must not end the process with SIGPIPE when
  // the server writes its late answer.
  static std::once_flag once;
  // The signal setting belongs to the whole process, not to this object, so it is made once
  // however many servers are created.
  std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });

  Impl& im = *impl_;
  im.settings = std::make_shared<const ServerSettings>(options.settings);
  im.maxLogBytes = options.maxLogBytes;
  try {
    std::string path;
    if (!options.dataDir.empty()) {
      fs::create_directories(options.dataDir);
      path = (fs::path(options.dataDir) / "devserver.sqlite").string();
    }
    im.store = std::make_unique<GameStore>(path);
    // Seeds only a newly created store, so a restart on an existing data folder keeps what players
    // have saved.
    if (im.store->created()) ApplySeed(*im.store, *im.settings, im.Now());
    // The legacy server keeps its accounts in memory: the seed's come back with every start.
    for (const SeedLegacyAccount& a : im.settings->legacyAccounts) im.legacy.AddAccount(a.auth_platform, a.auth_id, a.userData);
  } catch (const std::exception& e) {
    im.error = e.what();
    // A null store is what makes the data hooks return their fallbacks.
    im.store.reset();
    return;
  }

  // Capturing the Impl by reference works because it lives on the heap behind impl_, and the
  // destructor joins the thread before it is released.
  auto serve = [&im](const httplib::Request& req, httplib::Response& res) { im.Serve(req, res); };
  const std::string any = ".*";
  // One handler takes each path, so routing stays in Route. The library hands HEAD requests to the
  // Get handlers.
  im.server.Get(any, serve).Post(any, serve).Put(any, serve).Delete(any, serve).Patch(any, serve).Options(any, serve);
  // The flag is per thread and workers are reused, so it is cleared before each routed request.
  im.server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    tAnsweredByServe = false;
    return httplib::Server::HandlerResponse::Unhandled;
  });
  im.server.set_error_handler(httplib::Server::HandlerWithResponse(
      [&im](const httplib::Request& req, httplib::Response& res) { return im.LibraryError(req, res); }));
  // Cleared at the end as well: a request the library cannot parse goes to the error hook without
  // passing the pre-routing handler, and a stale flag would leave it without an envelope.
  im.server.set_logger([](const httplib::Request&, const httplib::Response&) { tAnsweredByServe = false; });
  // Serve catches what Respond throws; this covers exceptions from outside that try block.
  im.server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content(Dump(Envelope(500, "internal error")), "application/json");
  });
  // Kept apart from the settings, which can be swapped later while the library's limit stays as
  // set here.
  im.bodyLimit = options.settings.maxBodyBytes;
  im.server.set_payload_max_length(im.bodyLimit);
  // One request per connection and short idle waits, so stopping never waits on an idle client.
  im.server.set_keep_alive_max_count(1);
  im.server.set_keep_alive_timeout(1);
  // Reads and writes give up on a peer that stalls; a pool larger than the library's default keeps
  // clients that trickle their requests from taking every worker.
  im.server.set_read_timeout(kReadTimeoutSeconds, 0);
  im.server.set_write_timeout(kReadTimeoutSeconds, 0);
  // The library takes ownership of the pool returned here.
  im.server.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };

  // Port 0 asks the system for a free port, and the number it chose is what port() and the URLs
  // then report.
  if (options.port == 0) {
    im.port = im.server.bind_to_any_port(options.host);
  } else {
    im.port = im.server.bind_to_port(options.host, options.port) ? options.port : -1;
  }
  if (im.port <= 0) {
    im.error = "cannot listen on " + options.host + ":" + std::to_string(options.port);
    im.port = -1;
    return;
  }
  // The socket is bound before the thread starts, so a failure to bind is reported by the
  // constructor itself.
  im.thread = std::thread([&im] { im.server.listen_after_bind(); });
  // Waits up to about two seconds for the listener, so that a caller can normally connect as soon
  // as the constructor returns.
  for (int i = 0; i < 2000 && !im.server.is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The thread and the handlers refer to the Impl, so they have to end before impl_ is destroyed.
DevServer::~DevServer() { impl_->Stop(); }

bool DevServer::running() const { return impl_->port > 0 && impl_->server.is_running(); }
const std::string& DevServer::error() const { return impl_->error; }
int DevServer::port() const { return impl_->port; }
std::string DevServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}
std::string DevServer::BaseUrl() const { return Url(kBasePath); }
std::string DevServer::LegacyUrl() const { return Url(kLegacyPath); }
std::string DevServer::AnalyticsHost() const { return Url("/studio_analytics"); }

std::string DevServer::FamilyPolicyUrl() const { return Url(kFamilyPolicyPath); }
std::string DevServer::PromoHost() const { return Url("/studio_promo"); }
std::string DevServer::StudioCdnHost() const { return Url("/studio_cdn"); }

std::string DevServer::NetVerifyUrl() const { return Url(kNetVerifyPath); }

// The braces are left for the caller to fill in: 12 gives "kelvaris-ss-spec-12.json", a name that
// IsContentName accepts.
std::string DevServer::SpecUrlPattern() const { return Url(kContentPath) + "kelvaris-ss-spec-{0}.json"; }
std::string DevServer::LanguageUrlPattern() const { return Url(kContentPath) + "kelvaris-ss-{0}-{1}.json"; }
void DevServer::Stop() { impl_->Stop(); }

// Sends the body as plain text under the given HTTP status, without an envelope.
void DevServer::FailWithStatus(std::string_view path, int status, std::string body, int times) {
  Fault f;
  f.kind = FaultKind::Status;
  f.status = status;
  f.body = std::move(body);
  f.times = times;
  impl_->SetFault(path, std::move(f));
}

// The endpoint does not run, so nothing is stored; use OverrideCode to have the work done and
// still report another code.
void DevServer::AnswerCode(std::string_view path, int code, Json data, int times) {
  Fault f;
  f.kind = FaultKind::Code;
  f.status = code;
  f.data = std::move(data);
  f.times = times;
  impl_->SetFault(path, std::move(f));
}

void DevServer::OverrideCode(std::string_view path, int code, int times) {
  Fault f;
  f.kind = FaultKind::OverrideCode;
  f.status = code;
  f.times = times;
  impl_->SetFault(path, std::move(f));
}

// The request occupies a worker thread while it waits, and is then answered as usual.
void DevServer::Delay(std::string_view path, double seconds, int times) {
  Fault f;
  f.kind = FaultKind::Delay;
  f.seconds = seconds;
  f.times = times;
  impl_->SetFault(path, std::move(f));
}

void DevServer::DropConnection(std::string_view path, int times) {
  Fault f;
  f.kind = FaultKind::Drop;
  f.times = times;
  impl_->SetFault(path, std::move(f));
}

void DevServer::SendGarbage(std::string_view path, int times) {
  Fault f;
  f.kind = FaultKind::Garbage;
  f.times = times;
  impl_->SetFault(path, std::move(f));
}

void DevServer::ClearFault(std::string_view path) {
  std::lock_guard lock(impl_->mutex);
  if (auto it = impl_->faults.find(FaultKey(path)); it != impl_->faults.end()) impl_->faults.erase(it);
}

void DevServer::ClearFaults() {
  std::lock_guard lock(impl_->mutex);
  impl_->faults.clear();
}

// Returns copies, so the caller can read them while requests keep arriving. Requests still being
// answered are included, with status 0.
std::vector<DevServer::LoggedRequest> DevServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return {impl_->log.begin(), impl_->log.end()};
}

// Counts only entries still in the log, so requests trimmed by the limits or removed by
// ClearRequests are missing from the number.
size_t DevServer::RequestCount(std::string_view path) const {
  const std::string key = FaultKey(path);
  std::lock_guard lock(impl_->mutex);
  size_t n = 0;
  for (const auto& r : impl_->log) n += r.path == key ? 1 : 0;
  return n;
}

void DevServer::ClearRequests() {
  std::lock_guard lock(impl_->mutex);
  // Moves the numbering past the cleared entries: with 2 dropped and 3 held it becomes 5, so a
  // request still running under id 4 finds nothing to finish instead of writing into a newer
  // entry.
  impl_->logDropped += impl_->log.size();
  impl_->log.clear();
  impl_->logBytes = 0;
}

// The data hooks answer "nothing" rather than throw when the store fails.
template <typename F, typename R>
static R Guarded(GameStore* store, R fallback, F f) {
  // The store is null when the constructor failed to open it.
  if (!store) return fallback;
  try {
    return f(*store);
  } catch (const std::exception&) {
    return fallback;
  }
}

std::optional<int> DevServer::FindUid(std::string_view platform, std::string_view authId) {
  return Guarded(impl_->store.get(), std::optional<int>{}, [&](GameStore& s) { return s.FindUid(platform, authId); });
}

int DevServer::AddMail(const Mail& mail) {
  return Guarded(impl_->store.get(), 0, [&](GameStore& s) { return s.AddMail(mail); });
}

int DevServer::AddClanMail(int clanId, const Mail& mail) {
  return Guarded(impl_->store.get(), 0, [&](GameStore& s) { return s.AddClanMail(clanId, mail, impl_->Now()); });
}

std::optional<std::string> DevServer::SavePart(int uid, std::string_view category) {
  return Guarded(impl_->store.get(), std::optional<std::string>{},
                 [&](GameStore& s) { return s.Part(uid, category); });
}

bool DevServer::PutSavePart(int uid, std::string_view category, const std::string& json) {
  // Parsed and written out again, so text that is not JSON is refused and the stored form has the
  // server's own formatting.
  Json value = Json::parse(json, nullptr, false);
  if (value.is_discarded()) return false;
  return Guarded(impl_->store.get(), false, [&](GameStore& s) {
    s.SaveParts(uid, {{std::string(category), Dump(value)}}, impl_->Now());
    return true;
  });
}

// Reads the part, changes one field and stores it again: {"a":1} becomes
// {"a":1,"forceChanged":true}. Returns false when the part does not exist or is not an object.
bool DevServer::SetForceChanged(int uid, std::string_view category, bool value) {
  std::optional<std::string> part = SavePart(uid, category);
  if (!part) return false;
  Json record = Json::parse(*part, nullptr, false);
  if (!record.is_object()) return false;
  record["forceChanged"] = value;
  return PutSavePart(uid, category, Dump(record));
}

bool DevServer::SetBanned(int uid, bool banned) {
  return Guarded(impl_->store.get(), false, [&](GameStore& s) { return s.SetBanned(uid, banned); });
}

std::vector<Payment> DevServer::Payments(int uid) {
  return Guarded(impl_->store.get(), std::vector<Payment>{}, [&](GameStore& s) { return s.Payments(uid); });
}

// Goes to the legacy server's own accounts, not to the store, so it does not depend on the store
// having opened.
int DevServer::AddLegacyAccount(std::string_view platform, std::string_view authId, Json userData) {
  return impl_->legacy.AddAccount(platform, authId, std::move(userData));
}

std::optional<Account> DevServer::FindAccount(int uid) {
  return Guarded(impl_->store.get(), std::optional<Account>{}, [&](GameStore& s) { return s.FindAccount(uid); });
}

// Replaces the whole version block, while the three setters below change a single field of it.
// Requests that already hold a snapshot finish with the old values.
void DevServer::SetVersion(const VersionSettings& version) {
  impl_->ChangeSettings([&](ServerSettings& s) { s.version = version; });
}

VersionSettings DevServer::version() const { return impl_->Settings()->version; }

void DevServer::SetStatus(int status) {
  impl_->ChangeSettings([&](ServerSettings& s) { s.version.status = status; });
}

void DevServer::SetSpecVersion(int version) {
  impl_->ChangeSettings([&](ServerSettings& s) { s.version.spec_version = version; });
}

void DevServer::SetLanguageVersion(int version) {
  impl_->ChangeSettings([&](ServerSettings& s) { s.version.language_version = version; });
}

void DevServer::SetConfig(std::vector<ConfigRow> rows) {
  impl_->ChangeSettings([&](ServerSettings& s) { s.config = std::move(rows); });
}

void DevServer::SetFamilyPolicy(const FamilyPolicySettings& policy) {
  impl_->ChangeSettings([&](ServerSettings& s) { s.familyPolicy = policy; });
}

void DevServer::SetPromo(const PromoSettings& promo) {
  impl_->ChangeSettings([&](ServerSettings& s) { s.promo = promo; });
}

// An empty value returns to the system clock.
void DevServer::SetNow(std::optional<int64_t> unixSeconds) {
  std::lock_guard lock(impl_->mutex);
  impl_->fixedNow = unixSeconds;
}

int64_t DevServer::Now() const { return impl_->Now(); }

std::vector<AnalyticsEvent> DevServer::AnalyticsEvents() { return impl_->store->AnalyticsEvents(); }
void DevServer::SetAnalyticsAppKey(std::optional<std::string> key) { impl_->analytics.SetAppKey(std::move(key)); }

}  // namespace kelvaris::devserver
