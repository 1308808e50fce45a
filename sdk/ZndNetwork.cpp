/*
 * Posts JSON as a routine: it checks the network, sends, waits for the answer and hands one
 * outcome to the callback. A guard in the routine's frame owns the request handle for as long as
 * the wait lasts.
 */
#include "sdk/ZndNetwork.h"

#include <utility>

#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"

namespace Zandrel::Common {

namespace {

// Cancels the request when the routine is dropped before it finished.
struct RequestGuard {
  engine::net::HttpHandle handle;
  ~RequestGuard() {
    if (!handle.IsDone()) handle.Cancel();
  }
};

}  // namespace

engine::Routine ZndNetwork::Post(std::string url, std::string json, Callback callback) {
  if (!engine::net::Reachability::IsReachable()) {
    if (callback) callback(false, "NetworkReachability is not reachable");
    // Nothing has been sent at this point, so there is no request to cancel.
    co_return;
  }
  RequestGuard guard{
      engine::net::HttpClient::Current().Send(engine::net::HttpRequest::PostJson(std::move(url), std::move(json)))};
  if (!guard.handle.IsDone()) {
    const engine::net::HttpHandle& handle = guard.handle;
    // The reference stays valid across the wait because the guard lives in the coroutine frame.
    co_await engine::WaitUntil{[&handle] { return handle.IsDone(); }};
  }
  const engine::net::HttpResult& result = guard.handle.result();
  if (!callback) co_return;
  if (result.Succeeded()) {
    callback(true, result.body);
  } else {
    callback(false, result.StatusText());
  }
}

}  // namespace Zandrel::Common
