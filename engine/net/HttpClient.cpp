/*
 * Takes requests from callers, checks them and passes them to a backend, then reports the results
 * on the engine's network phase. Send gives each request an operation shared with the caller's
 * handle and stores it in inFlight_ with its callback and owner. Pump polls the backend once per
 * frame, matches completions to entries by id and runs the callbacks. An operation leaves
 * inFlight_ before it is finished, so a completion without an entry is simply dropped.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/net/FakeHttpBackend.h"
#include "engine/net/Reachability.h"
#include "engine/net/Url.h"

namespace engine::net {

namespace {

HttpResult FailureResult(HttpFailure failure, std::string error) {
  HttpResult r;
  r.networkError = true;
  r.failure = failure;
  r.error = std::move(error);
  return r;
}

// These are the characters HTTP allows in a header name. A colon, space or line break is not among
// them, so a name cannot change how its line is split.
bool IsTokenChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Why the client will not send this request; empty when it may go.
std::string RefusalReason(const HttpRequest& request) {
  auto parts = ParseUrl(request.url);
  if (!parts) return "not an absolute http or https URL";
  if (parts->scheme != "http" && parts->scheme != "https") return "scheme '" + parts->scheme + "' is not allowed";
  if (parts->scheme == "http" && !IsLoopbackHost(parts->host)) {
    return "plain http to " + parts->host + " (only loopback hosts may use http)";
  }
  for (const auto& h : request.headers) {
    if (h.name.empty()) return "a header without a name";
    for (char c : h.name) {
      if (!IsTokenChar(c)) return "a header name with a character that is not allowed";
    }
    // The length 3 is given because the set itself contains a zero byte. A value such as "a\r\nX:
    // b" would otherwise add a second header line.
    if (h.value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
      return "a line break in the value of header " + h.name;
    }
  }
  return {};
}

void RegisterSecrets(const HttpRequest& request) {
  for (const auto& h : request.headers) {
    if (!h.secret) continue;
    std::string_view value = h.value;
    // "Bearer abc" registers "abc", which is also found inside the full header value.
    if (value.starts_with("Bearer ")) value.remove_prefix(7);  // the token alone covers both forms
    if (!value.empty()) Debug::AddSecret(value);
  }
}

}  // namespace

// A handle without an operation gets a shared empty result, so the reference stays valid.
const HttpResult& HttpHandle::result() const {
  static const HttpResult kEmpty;
  return op_ ? op_->result : kEmpty;
}

// Finish clears the client pointer, so this does nothing on a finished request, even if the handle
// outlives the client.
void HttpHandle::Cancel() {
  if (op_ && !op_->done && op_->client) op_->client->Cancel(*this);
}

HttpClient::HttpClient(Engine& engine) : engine_(engine) {
  const std::string kind = engine.settings().GetString("net.backend", "curl");
  if (kind == "fake") {
    backend_ = std::make_unique<FakeHttpBackend>();
  } else {
    if (kind != "curl") Debug::LogWarning("net.backend: unknown backend '" + kind + "', using 'curl'");
    backend_ = CreateCurlBackend();
  }
  hook_ = engine.AddHook(Phase::Network, [this] { Pump(); });
}

HttpClient::~HttpClient() {
  // The hook goes first so that Pump cannot run on a client being torn down. CancelAll still needs
  // backend_, which is destroyed after this body.
  engine_.RemoveHook(hook_);
  CancelAll();
}

HttpClient& HttpClient::Current() { return Engine::Require().System<HttpClient>(); }

// Read anew for each request that is sent, so a changed setting applies from the next one. A body
// limit of zero or less keeps the default.
HttpTransferOptions HttpClient::options() const {
  const Settings& s = engine_.settings();
  HttpTransferOptions o;
  o.connectTimeoutSeconds = s.GetDouble("net.connect_timeout_s", o.connectTimeoutSeconds);
  o.totalTimeoutSeconds = s.GetDouble("net.total_timeout_s", o.totalTimeoutSeconds);
  o.caBundle = s.GetString("net.ca_bundle", "");
  const int64_t maxBody = s.GetInt("net.max_body_bytes", static_cast<int64_t>(o.maxBodyBytes));
  if (maxBody > 0) o.maxBodyBytes = static_cast<size_t>(maxBody);
  return o;
}

// A dead owner ends the request without a callback. An offline or refused request runs its
// callback before Send returns; one that reaches the backend is answered from Pump.
HttpHandle HttpClient::Send(HttpRequest request, HttpCallback onDone, const Object* owner) {
  auto op = std::make_shared<detail::HttpOperation>();
  op->id = ++lastId_;
  if (owner && !owner->IsAlive()) {
    Finish(op, FailureResult(HttpFailure::Aborted, "owner destroyed"));
    return HttpHandle(op);
  }
  if (!engine_.System<Reachability>().reachable()) {
    return Complete(op, onDone, FailureResult(HttpFailure::Offline, "network not reachable"));
  }
  if (std::string why = RefusalReason(request); !why.empty()) {
    Debug::LogWarning(std::string("HttpClient: refused a ") + HttpMethodName(request.method) + " request: " + why);
    return Complete(op, onDone, FailureResult(HttpFailure::Refused, "refused: " + why));
  }
  RegisterSecrets(request);
  op->client = this;
  const uint64_t id = op->id;
  // The owner is kept as its life record, so Pump can see that it died without touching the
  // destroyed object.
  inFlight_.emplace(id, InFlight{op, std::move(onDone), owner ? owner->life() : nullptr});
  backend_->Start(id, request, options());
  return HttpHandle(op);
}

HttpHandle HttpClient::Complete(std::shared_ptr<detail::HttpOperation> op, HttpCallback& onDone, HttpResult result) {
  // Finished before the callback runs, so code in the callback sees the operation as done.
  Finish(op, std::move(result));
  if (onDone) onDone(op->result);
  return HttpHandle(std::move(op));
}

void HttpClient::Finish(const std::shared_ptr<detail::HttpOperation>& op, HttpResult result) {
  op->result = std::move(result);
  op->done = true;
  op->client = nullptr;
}

void HttpClient::Cancel(const HttpHandle& handle) {
  if (!handle.op_) return;
  auto it = inFlight_.find(handle.op_->id);
  // Ids are counted per client, so a handle from another client may carry the same number;
  // comparing the operation tells them apart. Cancelling runs no callback.
  if (it == inFlight_.end() || it->second.op != handle.op_) return;
  backend_->Cancel(it->first);
  auto op = std::move(it->second.op);
  inFlight_.erase(it);
  Finish(op, FailureResult(HttpFailure::Aborted, "cancelled"));
}

void HttpClient::CancelAll() {
  // The entries move to a local first, so inFlight_ is already empty while they are being
  // finished.
  auto all = std::move(inFlight_);
  inFlight_.clear();
  for (auto& [id, entry] : all) {
    backend_->Cancel(id);
    Finish(entry.op, FailureResult(HttpFailure::Aborted, "cancelled"));
  }
}

void HttpClient::SetBackend(std::unique_ptr<HttpBackend> backend) {
  CancelAll();
  // Answers fetched early came from the old backend, and their requests have just been cancelled.
  early_.clear();
  backend_ = backend ? std::move(backend) : CreateCurlBackend();
}

FakeHttpBackend& HttpClient::UseFakeBackend() {
  auto fake = std::make_unique<FakeHttpBackend>();
  // Taken before the pointer is moved; the object itself stays where it is until the backend is
  // replaced.
  FakeHttpBackend& ref = *fake;
  SetBackend(std::move(fake));
  return ref;
}

void HttpClient::Pump() {
  if (inFlight_.empty()) return;
  // Requests of destroyed owners are cancelled before polling, so the backend does no more work
  // for them.
  for (auto it = inFlight_.begin(); it != inFlight_.end();) {
    if (it->second.owner && !it->second.owner->alive) {
      backend_->Cancel(it->first);
      auto op = std::move(it->second.op);
      it = inFlight_.erase(it);
      Finish(op, FailureResult(HttpFailure::Aborted, "owner destroyed"));
    } else {
      ++it;
    }
  }
  completions_.clear();
  // Answers that WaitForAnswer already fetched go first, and Poll appends the new ones. The swap
  // also leaves early_ empty.
  completions_.swap(early_);
  backend_->Poll(completions_);
  // A callback may send, cancel or destroy owners; each completion is looked up again.
  for (auto& c : completions_) {
    auto it = inFlight_.find(c.id);
    if (it == inFlight_.end()) continue;
    // The entry leaves the map before the callback, which may change the map and so invalidate the
    // iterator.
    InFlight entry = std::move(it->second);
    inFlight_.erase(it);
    // Checked again because an earlier callback in this loop may have destroyed the owner.
    if (entry.owner && !entry.owner->alive) {
      Finish(entry.op, FailureResult(HttpFailure::Aborted, "owner destroyed"));
      continue;
    }
    Finish(entry.op, std::move(c.result));
    if (!entry.onDone) continue;
    // A standard exception from one callback is logged here, so the remaining completions are
    // still delivered.
    try {
      entry.onDone(entry.op->result);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("HttpClient: a completion callback threw: ") + e.what());
    }
  }
  completions_.clear();
}

// Blocks until an answer is there or the time is up, but runs no callbacks: answers wait in early_
// for the next Pump. With nothing in flight it returns true at once. A limit of zero or less still
// polls once.
bool HttpClient::WaitForAnswer(double maxSeconds) {
  if (inFlight_.empty() || !early_.empty()) return true;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, maxSeconds));
  for (;;) {
    backend_->Poll(early_);
    if (!early_.empty()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    // The short sleep keeps the wait from using a whole core between polls.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace engine::net
