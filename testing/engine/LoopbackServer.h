#pragma once
// An HTTP server on 127.0.0.1 for tests, on an ephemeral port, served from background threads.
// Paths get handlers or fixed answers; every request is logged; faults can be set per path. The
// destructor stops the server and waits for its threads (a delayed answer is cut short).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvaris::testing {

class LoopbackServer {
 public:
  struct Request {
    std::string method;
    std::string path;                                          // without the query
    std::vector<std::pair<std::string, std::string>> params;   // decoded query and form fields
    std::vector<std::pair<std::string, std::string>> headers;  // as the client sent them
    std::string body;

    bool HasHeader(std::string_view name) const;
    std::string Header(std::string_view name) const;  // empty when absent
    std::string Param(std::string_view name) const;   // empty when absent
  };

  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
  };

  using Handler = std::function<Reply(const Request&)>;

  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  bool running() const;
  int port() const;
  // "http://127.0.0.1:<port>" followed by the path.
  std::string Url(std::string_view path = "/") const;

  // Handlers run on the server's threads, for any method. A path without one answers 404.
  void Handle(std::string path, Handler handler);
  void Answer(std::string path, Reply reply);

  // Faults, each replacing the path's normal answer until cleared.
  void FailWithStatus(std::string path, int status, std::string body = {});
  // Waits, then answers normally (cut short when the server stops).
  void Delay(std::string path, double seconds);
  // Closes the connection without any answer.
  void DropConnection(std::string path);
  // Answers 200 with bytes that are neither JSON nor valid UTF-8 (GarbageBody()).
  void SendGarbage(std::string path);
  void ClearFault(const std::string& path);
  static const std::string& GarbageBody();

  // Thread-safe copies of the request log, in arrival order.
  std::vector<Request> requests() const;
  size_t RequestCount() const;
  size_t RequestCount(std::string_view path) const;
  void ClearRequests();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kelvaris::testing
