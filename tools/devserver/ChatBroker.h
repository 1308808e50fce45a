#pragma once
// The world chat's broker: a redis-server of our own, started with an owner-only config in its folder and
// stopped by its pid. It listens on a unix socket "<dir>/chat.sock" (mode 700) and no TCP port, or, for a
// "redis://127.0.0.1:<port>" url, on that loopback port as well. The default user is off; the one chat user
// may only add, read and range over the "chat:*" streams (and ping, hello, auth). Its password goes into
// the config as a SHA-256 hash only: never in clear in the file, the command line or a log.
//
// The history is kept in the folder (append-only file), so a broker started again on the same folder has
// the messages of the last one. The child is told to end when the thread that started it ends, so a
// crashed test leaves no broker behind.
#include <string>
#include <vector>

namespace kelvaris::devserver {

class ChatBroker {
 public:
  struct Options {
    std::string dir;  // the config, the socket, the history and the broker's log; made when missing
    std::string url;  // "" (the unix socket in dir) or "redis://127.0.0.1:<port>"
    std::string user = "kelvaris-chat";
    std::string password;  // required
    std::string program = "redis-server";
    double startTimeoutSeconds = 5.0;
  };

  explicit ChatBroker(Options options);
  ~ChatBroker();
  ChatBroker(const ChatBroker&) = delete;
  ChatBroker& operator=(const ChatBroker&) = delete;

  // Writes the config, starts the broker and waits for its PING; false with the reason in error().
  bool Start();
  // Ends the broker (SIGTERM, then SIGKILL after 5 s) and waits for it. Idempotent.
  void Stop();
  // Ends it at once, as a crash would (SIGKILL), and waits for it.
  void Kill();

  bool running() const { return pid_ > 0; }
  int pid() const { return pid_; }
  const std::string& error() const { return error_; }
  // The address clients use: "unix:<dir>/chat.sock" or the url given.
  const std::string& url() const { return url_; }
  const std::string& user() const { return options_.user; }
  std::string configPath() const;

  // 32 random bytes as hex, for a broker of one run.
  static std::string RandomPassword();

  // Commands on one fresh connection to url, in order; each reply as text ("ERR: …" for an error reply,
  // "" for nil); one "NO CONNECTION: …" entry when the broker cannot be reached.
  static std::vector<std::string> Session(const std::string& url, const std::vector<std::vector<std::string>>& commands);

 private:
  bool Fail(std::string why);
  bool WriteConfig(const std::string& path);
  bool Answers();

  Options options_;
  std::string url_;
  std::string error_;
  int pid_ = 0;
};

}  // namespace kelvaris::devserver
