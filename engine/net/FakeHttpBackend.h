#pragma once
// A scripted transport for tests: answers queued per URL, every request recorded, offline on demand.
// Answers arrive through the client's frame pump like real ones, never inside the sending call.
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/HttpBackend.h"

namespace engine::net {

struct FakeReply {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  // Connect, Timeout, Tls or Transport: a failure without an answer (status and body are ignored).
  HttpFailure failure = HttpFailure::None;
  std::string error;
  // Pumps to wait beyond the next one; negative: never answers (until cancelled).
  int extraFrames = 0;

  static FakeReply Json(std::string body, int status = 200);
  static FakeReply Status(int status, std::string body = {});
  static FakeReply NetworkFailure(HttpFailure failure = HttpFailure::Connect,
                                  std::string error = "Couldn't connect to server");
  FakeReply& After(int frames) {
    extraFrames = frames;
    return *this;
  }
};

class FakeHttpBackend final : public HttpBackend {
 public:
  // Answers for a URL come in the order queued. A request takes the queue of its exact URL, else
  // the queue of its URL without the query.
  void Queue(std::string url, FakeReply reply);
  // The answer when nothing is queued for a URL; 404 with an empty body unless set.
  void SetFallback(FakeReply reply) { fallback_ = std::move(reply); }
  // Every request fails to connect, without a status.
  void SetOffline(bool offline) { offline_ = offline; }

  // Every request handed to the transport, in order.
  const std::vector<HttpRequest>& requests() const { return requests_; }
  size_t RequestCount(std::string_view url) const;
  void ClearRequests() { requests_.clear(); }
  size_t pending() const { return pending_.size(); }
  size_t queued() const;

  void Start(uint64_t id, const HttpRequest& request, const HttpTransferOptions& options) override;
  void Cancel(uint64_t id) override;
  void Poll(std::vector<HttpCompletion>& out) override;

 private:
  struct Pending {
    uint64_t id;
    int framesLeft;  // negative: never
    HttpResult result;
  };
  FakeReply Take(const std::string& url);
  static HttpResult ResultOf(const FakeReply& reply);

  std::map<std::string, std::deque<FakeReply>, std::less<>> queues_;
  FakeReply fallback_ = FakeReply::Status(404);
  bool offline_ = false;
  std::vector<HttpRequest> requests_;
  std::vector<Pending> pending_;
};

}  // namespace engine::net
