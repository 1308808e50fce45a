#pragma once
// The engine's HTTP client. Requests run asynchronously; completions are delivered on the main
// thread in the Network phase (step 1 of the frame), in the order the answers completed.
//
// - A request bound to an owner object is dropped when the owner is destroyed: its transfer
//   stops and its callback never runs.
// - Refused requests complete before Send returns (the callback has run, the handle reads done)
//   and nothing is sent: no network (Reachability), a URL that is not http(s), plain http to a
//   host that is not loopback, a header with line breaks.
// - TLS peer and host verification are always on; redirects are not followed; a network failure
//   or a time-out reports no status.
//
// Settings: "net.connect_timeout_s" (10), "net.total_timeout_s" (30), "net.ca_bundle" (a PEM file;
// the system's store when empty), "net.max_body_bytes" (64 MiB), "net.backend" ("curl" or "fake").
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/HttpBackend.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResult.h"

namespace engine::net {

class HttpClient;
class FakeHttpBackend;

using HttpCallback = std::function<void(const HttpResult&)>;

namespace detail {
struct HttpOperation {
  uint64_t id = 0;
  bool done = false;
  HttpResult result;
  HttpClient* client = nullptr;  // null once done or once the client is gone
};
}  // namespace detail

// A request in flight or finished. Copies share the request; a routine can wait until IsDone().
// An empty handle reads done, so a wait on it never hangs.
class HttpHandle {
 public:
  HttpHandle() = default;

  bool valid() const { return op_ != nullptr; }
  bool IsDone() const { return !op_ || op_->done; }
  bool done() const { return IsDone(); }
  // The outcome once done (an empty result before).
  const HttpResult& result() const;
  uint64_t id() const { return op_ ? op_->id : 0; }
  // Stops the request; its callback never runs and the handle reads done with Aborted.
  void Cancel();

 private:
  friend class HttpClient;
  explicit HttpHandle(std::shared_ptr<detail::HttpOperation> op) : op_(std::move(op)) {}
  std::shared_ptr<detail::HttpOperation> op_;
};

class HttpClient final : public EngineSystem {
 public:
  explicit HttpClient(Engine& engine);
  ~HttpClient() override;

  static HttpClient& Current();

  HttpHandle Send(HttpRequest request, HttpCallback onDone = {}, const Object* owner = nullptr);
  void Cancel(const HttpHandle& handle);
  // Stops every request in flight; no callback runs.
  void CancelAll();
  size_t inFlight() const { return inFlight_.size(); }
  // Blocks the calling thread up to maxSeconds of real time until a request in flight has finished; its
  // answer is handed over at the next frame as usual. True at once with nothing in flight, false on time-out.
  // Lets a fast-forwarded game wait for the network instead of running ahead of it.
  bool WaitForAnswer(double maxSeconds);

  // The transfer options the next request gets, from the settings.
  HttpTransferOptions options() const;

  // Replaces the transport; the requests in flight are cancelled.
  void SetBackend(std::unique_ptr<HttpBackend> backend);
  // Installs a fresh scripted fake and returns it.
  FakeHttpBackend& UseFakeBackend();
  HttpBackend& backend() { return *backend_; }

 private:
  struct InFlight {
    std::shared_ptr<detail::HttpOperation> op;
    HttpCallback onDone;
    std::shared_ptr<LifeBlock> owner;  // null when unbound
  };

  void Pump();
  void Finish(const std::shared_ptr<detail::HttpOperation>& op, HttpResult result);
  HttpHandle Complete(std::shared_ptr<detail::HttpOperation> op, HttpCallback& onDone, HttpResult result);

  Engine& engine_;
  std::unique_ptr<HttpBackend> backend_;
  std::map<uint64_t, InFlight> inFlight_;
  std::vector<HttpCompletion> completions_;  // reused every frame
  std::vector<HttpCompletion> early_;        // finished while waiting, handed over at the next frame
  uint64_t lastId_ = 0;
  Engine::HookId hook_ = 0;
};

}  // namespace engine::net
