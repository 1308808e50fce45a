/*
 * Runs an httplib server on a background thread and answers requests from tables that the test
 * fills in. The routes all lead to Serve, which copies the request into a record, logs it, and
 * looks up the fault and the handler for its exact path under one mutex. A fault is acted on
 * first; with none, or after a delay, the handler answers, and a path without a handler gets 404.
 * The destructor wakes delayed answers, then stops the server and joins the thread before the
 * shared state goes.
 */
#include "testing/engine/LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace kelvaris::testing {

namespace {

// HTTP header names ignore case. The casts matter because tolower is undefined for negative char
// values.
bool NameEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The first match wins when a name is repeated. The pointer goes into list, so it must not outlive
// it.
const std::string* Find(const std::vector<std::pair<std::string, std::string>>& list, std::string_view name,
                        bool ignoreCase) {
  for (const auto& [key, value] : list) {
    if (ignoreCase ? NameEquals(key, name) : key == name) return &value;
  }
  return nullptr;
}

enum class FaultKind { Status, Delay, Drop, Garbage };

// Status uses status and body, Delay uses seconds, and the other two kinds need only kind.
struct Fault {
  FaultKind kind;
  int status = 0;
  std::string body;
  double seconds = 0.0;
};

int PortOf(const sockaddr_storage& a) {
  if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
  if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
  return -1;
}

// The server's end of the connection a request came on, found by its two ports: the library
// does not hand sockets to handlers.
void ShutDownConnection(int serverPort, int clientPort) {
  // With the error code, a folder that cannot be opened gives an empty walk instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    const int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_storage local{}, peer{};
    socklen_t localLen = sizeof local, peerLen = sizeof peer;
    // Descriptors that are not sockets fail here and are skipped.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0) continue;
    if (PortOf(local) != serverPort) continue;
    // The listening socket has the server's port too, but no peer, so it drops out here. For
    // server port 40000 and client port 51000, the wanted socket has local 40000 and peer 51000; a
    // client in this same process holds the reverse pair.
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) continue;
    if (PortOf(peer) != clientPort) continue;
    ::shutdown(fd, SHUT_RDWR);
    // The descriptor is shut down but not closed, because the library still owns it and will close
    // it.
    return;
  }
}

}  // namespace

bool LoopbackServer::Request::HasHeader(std::string_view name) const { return Find(headers, name, true) != nullptr; }

// An absent header and an empty one both give ""; HasHeader tells them apart.
std::string LoopbackServer::Request::Header(std::string_view name) const {
  const std::string* v = Find(headers, name, true);
  return v ? *v : std::string();
}

std::string LoopbackServer::Request::Param(std::string_view name) const {
  const std::string* v = Find(params, name, false);
  return v ? *v : std::string();
}

struct LoopbackServer::Impl {
  httplib::Server server;
  std::thread thread;
  int port = -1;

  // Guards the stop flag, both tables and the log, which the server's threads share with the
  // test's.
  mutable std::mutex mutex;
  std::condition_variable stopped;
  bool stopping = false;
  std::map<std::string, Handler, std::less<>> handlers;
  std::map<std::string, Fault, std::less<>> faults;
  std::vector<Request> log;

  void Serve(const httplib::Request& req, httplib::Response& res) {
    Request rec;
    rec.method = req.method;
    rec.path = req.path;
    for (const auto& [k, v] : req.params) rec.params.emplace_back(k, v);
    for (const auto& [k, v] : req.headers) {
      // The library adds the connection's addresses as headers; they were not sent.
      if (k == "REMOTE_ADDR" || k == "REMOTE_PORT" || k == "LOCAL_ADDR" || k == "LOCAL_PORT") continue;
      rec.headers.emplace_back(k, v);
    }
    rec.body = req.body;

    std::optional<Fault> fault;
    Handler handler;
    {
      std::lock_guard lock(mutex);
      // Logged before any fault or handler acts, so dropped and failed requests count too.
      log.push_back(rec);
      if (auto it = faults.find(rec.path); it != faults.end()) fault = it->second;
      // Copied out so the handler runs without the lock: it may call RequestCount or Handle on
      // this server without deadlock.
      if (auto it = handlers.find(rec.path); it != handlers.end()) handler = it->second;
    }

    if (fault) {
      switch (fault->kind) {
        case FaultKind::Status:
          res.status = fault->status;
          res.set_content(fault->body, "text/plain");
          return;
        case FaultKind::Drop:
          ShutDownConnection(port, req.remote_port);
          return;
        case FaultKind::Garbage:
          res.status = 200;
          res.set_content(GarbageBody(), "application/json");
          return;
        case FaultKind::Delay: {
          std::unique_lock lock(mutex);
          // The wait releases the mutex, so other requests go on meanwhile. It ends early once
          // stopping is set, and at once if it was set already.
          stopped.wait_for(lock, std::chrono::duration<double>(fault->seconds), [this] { return stopping; });
          // Leaves only the switch; the lock has its own scope, so it is released before the
          // handler runs.
          break;
        }
      }
    }

    Reply reply = handler ? handler(rec) : Reply{404, "no handler for " + rec.path, "text/plain", {}};
    res.status = reply.status;
    for (const auto& [k, v] : reply.headers) res.set_header(k, v);
    res.set_content(reply.body, reply.contentType);
  }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
  // A client that gives up (time-out, dropped connection) must not kill the test with SIGPIPE
  // when the server writes its late answer.
  static std::once_flag once;
  // The signal setting belongs to the whole process, so once is enough, and it stays after the
  // server is gone.
  std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });

  Impl& im = *impl_;
  // Capturing Impl by reference works because it sits at a fixed heap address and the destructor
  // joins the thread before freeing it.
  auto serve = [&im](const httplib::Request& req, httplib::Response& res) { im.Serve(req, res); };
  const std::string any = ".*";
  im.server.Get(any, serve).Post(any, serve).Put(any, serve).Delete(any, serve).Patch(any, serve);
  // One request per connection and short idle waits, so stopping never waits on an idle client.
  im.server.set_keep_alive_max_count(1);
  im.server.set_keep_alive_timeout(1);
  im.server.set_read_timeout(2, 0);
  // Binding here, before the thread starts, makes the port known when the constructor returns. If
  // it fails, no thread is started and running() stays false.
  im.port = im.server.bind_to_any_port("127.0.0.1");
  if (im.port <= 0) return;
  im.thread = std::thread([&im] { im.server.listen_after_bind(); });
  // Waits up to 2000 sleeps of 1 ms, then returns even if the server is not up, so callers can
  // check running().
  for (int i = 0; i < 2000 && !im.server.is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

LoopbackServer::~LoopbackServer() {
  {
    // Setting the flag under the mutex keeps a delayed request from testing it, missing the
    // notification and sleeping out its full delay.
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->stopped.notify_all();
  if (impl_->thread.joinable()) {
    // listen_after_bind may still be starting; stop() only works once it runs.
    for (int i = 0; i < 2000 && !impl_->server.is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    impl_->server.stop();
    impl_->thread.join();
  }
}

bool LoopbackServer::running() const { return impl_->port > 0 && impl_->server.is_running(); }
int LoopbackServer::port() const { return impl_->port; }

std::string LoopbackServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

// Replaces an earlier handler for the same path. An empty Handler counts as none and gives 404.
void LoopbackServer::Handle(std::string path, Handler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->handlers[std::move(path)] = std::move(handler);
}

void LoopbackServer::Answer(std::string path, Reply reply) {
  Handle(std::move(path), [reply = std::move(reply)](const Request&) { return reply; });
}

// A path holds one fault at a time, so the newest of any kind replaces the last; its handler stays
// and answers again after ClearFault.
void LoopbackServer::FailWithStatus(std::string path, int status, std::string body) {
  std::lock_guard lock(impl_->mutex);
  impl_->faults[std::move(path)] = Fault{FaultKind::Status, status, std::move(body), 0.0};
}

void LoopbackServer::Delay(std::string path, double seconds) {
  std::lock_guard lock(impl_->mutex);
  impl_->faults[std::move(path)] = Fault{FaultKind::Delay, 0, {}, seconds};
}

void LoopbackServer::DropConnection(std::string path) {
  std::lock_guard lock(impl_->mutex);
  impl_->faults[std::move(path)] = Fault{FaultKind::Drop, 0, {}, 0.0};
}

void LoopbackServer::SendGarbage(std::string path) {
  std::lock_guard lock(impl_->mutex);
  impl_->faults[std::move(path)] = Fault{FaultKind::Garbage, 0, {}, 0.0};
}

void LoopbackServer::ClearFault(const std::string& path) {
  std::lock_guard lock(impl_->mutex);
  impl_->faults.erase(path);
}

const std::string& LoopbackServer::GarbageBody() {
  using namespace std::string_literals;
  // The s suffix keeps the full length. Built from a plain char pointer, the string would end at
  // the embedded \0.
  static const std::string kBody = "\x89PNG\r\n\x1a\n{\"code\":2\0\xff\xfe]}"s;
  return kBody;
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->log;
}

size_t LoopbackServer::RequestCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->log.size();
}

size_t LoopbackServer::RequestCount(std::string_view path) const {
  std::lock_guard lock(impl_->mutex);
  size_t n = 0;
  for (const auto& r : impl_->log) n += r.path == path ? 1 : 0;
  return n;
}

void LoopbackServer::ClearRequests() {
  std::lock_guard lock(impl_->mutex);
  impl_->log.clear();
}

}  // namespace kelvaris::testing
