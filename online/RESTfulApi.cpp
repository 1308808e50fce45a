/*
 * Funnels the four public operations into one coroutine, Run, which they call with their own
 * method and with or without a body. Run checks the network, builds and sends the request,
 * suspends until the handle is done, then gives the callback either the decoded body or the status
 * text. The handle sits in a guard inside the coroutine frame, so dropping the routine at its wait
 * also ends the request.
 */
#include "online/RESTfulApi.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/text/Utf16.h"

namespace {

using engine::net::HttpHandle;
using engine::net::HttpMethod;
using engine::net::HttpRequest;
using engine::net::HttpResult;

// Cancels the request when the routine is dropped before it finished.
struct RequestGuard {
  HttpHandle handle;
  ~RequestGuard() {
    // After a normal finish the handle is done and nothing happens here; a routine destroyed
    // during its wait still has an open handle and cancels it.
    if (!handle.IsDone()) handle.Cancel();
  }
};

// The body as text: valid UTF-8 as it stands, every invalid byte as U+FFFD.
std::string DecodeText(const std::string& body) {
  size_t pos = 0;
  while (pos < body.size()) {
    const size_t at = pos;
    // A U+FFFD that really stands in the body takes three bytes, so an advance of one byte marks
    // an invalid one. For 'a', 0xFF, 'b' the check hits at index 1: 'a' is copied, U+FFFD appended
    // and the rest re-encoded. A body that is valid throughout, or empty, falls through to the
    // plain return.
    if (engine::text::NextCodePoint(body, pos) == U'\uFFFD' && pos - at == 1) {
      std::string out = body.substr(0, at);
      engine::text::AppendUtf8(out, U'\uFFFD');
      while (pos < body.size()) engine::text::AppendUtf8(out, engine::text::NextCodePoint(body, pos));
      return out;
    }
  }
  return body;
}

// The strings and the callback are taken by value so that they live in the coroutine frame across
// the suspension, whatever the caller does with its own. An empty callback is allowed, so it is
// tested before each call.
engine::Routine Run(HttpMethod method, std::string url, std::optional<std::string> token, std::string body,
                    bool withBody, RESTfulApi::Callback callback) {
  if (!engine::net::Reachability::IsReachable()) {
    if (callback) callback(false, std::nullopt);
    co_return;
  }
  HttpRequest request;
  request.method = method;
  // Copied, not moved: the error line of a failed GET still needs url.
  request.url = url;
  if (withBody) request.body = std::move(body);
  request.Header("Content-Type", "application/json");
  if (token) request.Bearer(*token);

  RequestGuard guard{engine::net::HttpClient::Current().Send(std::move(request))};
  // A request that is refused at once comes back already done, and its failure is then reported
  // within the starting call instead of after a wait.
  if (!guard.handle.IsDone()) {
    const HttpHandle& handle = guard.handle;
    // Capturing by reference works because the handle belongs to guard, which stays in the frame
    // while the routine is suspended.
    co_await engine::WaitUntil{[&handle] { return handle.IsDone(); }};
  }

  const HttpResult& result = guard.handle.result();
  if (!result.Succeeded()) {
    // A GET failure logs its url, the other methods log only error and status; the token goes into
    // neither line.
    if (method == HttpMethod::Get) {
      Debug::LogError("Error url : " + url + " error : " + result.error + " code : " + result.StatusText());
    } else {
      Debug::LogError("Error: " + result.error + " " + result.StatusText());
    }
    if (callback) callback(false, result.StatusText());
    co_return;
  }
  if (callback) callback(true, DecodeText(result.body));
}

}  // namespace

engine::Routine RESTfulApi::Post(std::string url, std::optional<std::string> token, std::string paramsJson,
                                 Callback callback) {
  return Run(HttpMethod::Post, std::move(url), std::move(token), std::move(paramsJson), true, std::move(callback));
}

engine::Routine RESTfulApi::Get(std::string url, std::optional<std::string> token, Callback callback) {
  return Run(HttpMethod::Get, std::move(url), std::move(token), {}, false, std::move(callback));
}

engine::Routine RESTfulApi::Put(std::string url, std::optional<std::string> token, std::string paramsJson,
                                Callback callback) {
  return Run(HttpMethod::Put, std::move(url), std::move(token), std::move(paramsJson), true, std::move(callback));
}

engine::Routine RESTfulApi::Delete(std::string url, std::optional<std::string> token, std::string paramsJson,
                                   Callback callback) {
  return Run(HttpMethod::Delete, std::move(url), std::move(token), std::move(paramsJson), true,
             std::move(callback));
}
