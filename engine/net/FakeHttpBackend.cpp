/*
 * Plays back prepared answers in place of a network. Start records the request, picks its reply
 * and fixes the result at once, then parks it in pending_. Poll counts the parked entries down and
 * hands over those that are due, so the number of Poll calls, not time, decides when an answer
 * arrives.
 */
#include "engine/net/FakeHttpBackend.h"

#include <algorithm>
#include <cstddef>

namespace engine::net {

FakeReply FakeReply::Json(std::string body, int status) {
  FakeReply r;
  r.status = status;
  r.body = std::move(body);
  r.headers = {{"Content-Type", "application/json"}};
  return r;
}

FakeReply FakeReply::Status(int status, std::string body) {
  FakeReply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

FakeReply FakeReply::NetworkFailure(HttpFailure failure, std::string error) {
  FakeReply r;
  r.status = 0;
  r.failure = failure;
  r.error = std::move(error);
  return r;
}

void FakeHttpBackend::Queue(std::string url, FakeReply reply) { queues_[std::move(url)].push_back(std::move(reply)); }

size_t FakeHttpBackend::RequestCount(std::string_view url) const {
  return static_cast<size_t>(
      std::count_if(requests_.begin(), requests_.end(), [url](const HttpRequest& r) { return r.url == url; }));
}

size_t FakeHttpBackend::queued() const {
  size_t n = 0;
  for (const auto& [url, q] : queues_) n += q.size();
  return n;
}

FakeReply FakeHttpBackend::Take(const std::string& url) {
  auto it = queues_.find(url);
  if (it == queues_.end() || it->second.empty()) {
    it = queues_.find(std::string_view(url).substr(0, url.find('?')));
  }
  if (it == queues_.end() || it->second.empty()) return fallback_;
  FakeReply reply = std::move(it->second.front());
  it->second.pop_front();
  return reply;
}

// A reply ends in one of three ways: a failure without an answer, an answer whose status of 400 or
// more marks it as HttpStatus, or, for a status of 0 or less, a Transport failure with the body
// dropped.
HttpResult FakeHttpBackend::ResultOf(const FakeReply& reply) {
  HttpResult r;
  if (reply.failure != HttpFailure::None && reply.failure != HttpFailure::HttpStatus) {
    r.networkError = true;
    r.failure = reply.failure;
    r.error = reply.error.empty() ? HttpFailureName(reply.failure) : reply.error;
    return r;
  }
  r.status = reply.status;
  r.body = reply.body;
  r.headers = reply.headers;
  if (r.status >= 400) {
    r.failure = HttpFailure::HttpStatus;
    r.error = "HTTP/1.1 " + std::to_string(r.status);
  } else if (r.status <= 0) {
    r.networkError = true;
    r.failure = HttpFailure::Transport;
    r.status = 0;
    r.body.clear();
    r.error = "no answer";
  }
  return r;
}

void FakeHttpBackend::Start(uint64_t id, const HttpRequest& request, const HttpTransferOptions& /*options*/) {
  requests_.push_back(request);
  // Offline skips Take, so queued replies remain for later requests. Requests already pending keep
  // the result they were given.
  FakeReply reply = offline_ ? FakeReply::NetworkFailure() : Take(request.url);
  pending_.push_back({id, reply.extraFrames, ResultOf(reply)});
}

void FakeHttpBackend::Cancel(uint64_t id) {
  std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}

void FakeHttpBackend::Poll(std::vector<HttpCompletion>& out) {
  // Finished in start order among those due in the same pump.
  size_t w = 0;
  // Compacts in place: w is where the next kept entry goes. With extraFrames 2, two polls count 2
  // to 1 to 0 and the third delivers; negative counts are kept unchanged.
  for (size_t i = 0; i < pending_.size(); ++i) {
    Pending& p = pending_[i];
    if (p.framesLeft == 0) {
      out.push_back({p.id, std::move(p.result)});
      continue;
    }
    if (p.framesLeft > 0) --p.framesLeft;
    // The test avoids moving an entry onto itself, which could lose its strings.
    if (w != i) pending_[w] = std::move(p);
    ++w;
  }
  pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(w), pending_.end());
}

}  // namespace engine::net
