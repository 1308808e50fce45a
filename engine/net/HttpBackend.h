#pragma once
// The transport under HttpClient: libcurl for real, a scripted fake in tests. A backend runs only
// on the main thread; the client pumps it once per frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResult.h"

namespace engine::net {

struct HttpTransferOptions {
  double connectTimeoutSeconds = 10.0;
  double totalTimeoutSeconds = 30.0;
  std::string caBundle;                    // a CA file in PEM; empty: the system's store
  size_t maxBodyBytes = size_t{64} << 20;  // a larger answer fails as Transport
};

struct HttpCompletion {
  uint64_t id = 0;
  HttpResult result;
};

class HttpBackend {
 public:
  virtual ~HttpBackend() = default;
  // The request has passed the client's checks. A transfer that cannot start reports its failure
  // through the next Poll, never from here.
  virtual void Start(uint64_t id, const HttpRequest& request, const HttpTransferOptions& options) = 0;
  // Drops a transfer that has not been reported; it is never reported afterwards.
  virtual void Cancel(uint64_t id) = 0;
  // Moves the transfers forward without blocking and appends those that finished, in the order
  // they finished.
  virtual void Poll(std::vector<HttpCompletion>& out) = 0;
};

// libcurl's multi interface: TLS peer and host verification on, redirects not followed,
// http and https only.
std::unique_ptr<HttpBackend> CreateCurlBackend();

}  // namespace engine::net
