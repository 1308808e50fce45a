/*
 * Runs a redis-server child for the chat: it writes the config, forks and execs the program, then
 * polls with a signed-in PING until the broker answers, exits or runs out of time. Start settles
 * url_ before WriteConfig, which derives the port lines from it, and Session later connects to the
 * same address. pid_ ties the calls together: above zero it names a child that Stop or Kill still
 * has to end and reap. Failures pass through Fail, which leaves the reason in error_.
 */
#include "tools/devserver/ChatBroker.h"

#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/crypto/Sha256.h"
#include "engine/services/RedisChat.h"
#include "engine/services/RedisWire.h"
#include "tools/devserver/GameStore.h"

namespace kelvaris::devserver {

namespace {

using Clock = std::chrono::steady_clock;

// A value for the config file, quoted; nullopt when it holds what the config cannot carry.
std::optional<std::string> Quoted(const std::string& value) {
  for (char c : value) {
    if (c == '"' || c == '\\' || c == '\n' || c == '\r' || c == '\0') return std::nullopt;
  }
  return "\"" + value + "\"";
}

// The program from PATH (as execvp would find it), resolved before the fork.
std::string FindProgram(const std::string& name) {
  // A name with a slash is taken as a path and not searched for. Otherwise a PATH of
  // "/usr/bin:/bin" tries /usr/bin first and returns the first executable hit; an empty result
  // means none was found.
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    const std::string candidate = dir + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// With WNOHANG, waitpid gives 0 while the child runs and its pid once it has ended. That success
// comes only once per child: a later call on the same pid fails and reads as false.
bool Reaped(int pid, int* status) { return ::waitpid(pid, status, WNOHANG) == pid; }

bool WaitForExit(int pid, double seconds) {
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  int status = 0;
  while (Clock::now() < end) {
    if (Reaped(pid, &status)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One last look, so an exit during the final sleep still counts.
  return Reaped(pid, &status);
}

}  // namespace

ChatBroker::ChatBroker(Options options) : options_(std::move(options)) {}

ChatBroker::~ChatBroker() { Stop(); }

std::string ChatBroker::configPath() const { return (std::filesystem::path(options_.dir) / "chat.conf").string(); }

std::string ChatBroker::RandomPassword() {
  try {
    return RandomHex(32);
  } catch (const StoreError&) {
    // Start refuses an empty password, so a failure here cannot lead to a broker without one.
    return {};
  }
}

bool ChatBroker::Fail(std::string why) {
  error_ = "chat broker: " + std::move(why);
  return false;
}

bool ChatBroker::WriteConfig(const std::string& path) {
  namespace fs = std::filesystem;
  const std::string dir = fs::absolute(options_.dir).string();
  const std::string socket = (fs::path(dir) / "chat.sock").string();
  // sun_path must also hold the closing zero byte, hence >= : with the 108 bytes of Linux the
  // longest path is 107.
  if (socket.size() >= sizeof(sockaddr_un{}.sun_path)) return Fail("the socket path is too long: " + socket);
  const auto qdir = Quoted(dir);
  const auto qsocket = Quoted(socket);
  const auto qlog = Quoted((fs::path(dir) / "chat.log").string());
  if (!qdir || !qsocket || !qlog) return Fail("the folder name holds a quote, backslash or line break: " + dir);
  // The name goes unquoted into the ACL line, where a space would end it and turn the rest into
  // rules: "chat on >x" would add the password "x".
  for (char c : options_.user) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') {
      return Fail("the chat user name may hold letters, digits, '-' and '_' only");
    }
  }

  std::string text;
  text += "# The world chat's broker, written by the development server at each start.\n";
  if (url_.rfind("unix:", 0) == 0) {
    text += "port 0\n";
  } else {
    text += "bind 127.0.0.1 -::1\n";
    text += "port " + url_.substr(url_.rfind(':') + 1) + "\n";
  }
  text += "unixsocket " + *qsocket + "\n";
  text += "unixsocketperm 700\n";
  text += "protected-mode yes\n";
  // The broker must stay in the foreground: a daemon forks again, and pid_ would then name a
  // process that has already ended.
  text += "daemonize no\n";
  text += "supervised no\n";
  text += "dir " + *qdir + "\n";
  text += "logfile " + *qlog + "\n";
  text += "appendonly yes\n";
  text += "appendfsync everysec\n";
  // Turns snapshots off, so the append-only file alone carries the history.
  text += "save \"\"\n";
  text += "user default off\n";
  // ACL rules apply from left to right, so -@all has to stand before the commands that are
  // granted. The # marks a SHA-256 hash in place of a clear password.
  text += "user " + options_.user + " on #" + engine::crypto::Sha256Hex(options_.password) +
          " ~chat:* resetchannels -@all +xadd +xread +xrevrange +ping +hello +auth\n";

  // Owner-only before the first byte: the hash is a secret's fingerprint.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Fail("cannot write " + path);
  // The mode given to open counts only for a newly made file; a config left from an earlier start
  // keeps its old mode until this call.
  bool ok = ::fchmod(fd, 0600) == 0;
  size_t done = 0;
  // write may take only part of the text, so done moves forward until all of it is out.
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) ok = false;
    if (n > 0) done += static_cast<size_t>(n);
  }
  // close stands first in the condition so that it runs even after a failed write.
  ok = ::close(fd) == 0 && ok;
  if (!ok) return Fail("cannot write " + path);
  return true;
}

bool ChatBroker::Start() {
  if (running()) return true;
  error_.clear();
  if (options_.password.empty()) return Fail("no password for the chat user");
  if (options_.dir.empty()) return Fail("no folder");
  engine::Debug::AddSecret(options_.password);
  std::error_code ec;
  std::filesystem::create_directories(options_.dir, ec);
  std::filesystem::permissions(options_.dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                               ec);
  if (options_.url.empty()) {
    url_ = "unix:" + (std::filesystem::absolute(options_.dir) / "chat.sock").string();
  } else {
    std::string why;
    auto at = engine::services::ParseChatUrl(options_.url, &why);
    if (!at || !at->unixPath.empty()) {
      return Fail("the url must be redis://127.0.0.1:<port> (or none, for the socket): " +
                  (at ? std::string("a socket is always in the folder") : why));
    }
    // Rebuilt from the port alone, so url_ names the loopback address however the option was
    // written.
    url_ = "redis://127.0.0.1:" + std::to_string(at->port);
  }
  const std::string config = configPath();
  if (!WriteConfig(config)) return false;
  const std::string program = FindProgram(options_.program);
  if (program.empty()) return Fail(options_.program + " was not found (scripts/install-deps.sh installs it)");

  // Everything the child needs is made before the fork: between fork and exec only signal-safe calls.
  std::vector<std::string> args{program, config};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change from here until the exec.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) return Fail("cannot start " + program);
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The death signal is not sent for a parent that ended before prctl ran. The changed parent
    // pid reveals that case, and the child leaves by itself.
    if (::getppid() != parent) ::_exit(127);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // Stored before the wait, so that Stop can end the child on a timeout.
  pid_ = pid;

  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(options_.startTimeoutSeconds));
  while (Clock::now() < end) {
    int status = 0;
    if (Reaped(pid_, &status)) {
      // The child is already reaped and its pid may be used again, so it must not be signalled
      // later. Death by a signal is shown as 128 plus its number, SIGKILL (9) as 137; a failed
      // exec shows as 127.
      pid_ = 0;
      return Fail(program + " ended at its start (exit " +
                  std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) + "); see " +
                  (std::filesystem::path(options_.dir) / "chat.log").string());
    }
    if (Answers()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Stop();
  return Fail("no answer to PING within " + std::to_string(static_cast<int>(options_.startTimeoutSeconds)) + " s");
}

bool ChatBroker::Answers() {
  const auto replies = Session(url_, {{"AUTH", options_.user, options_.password}, {"PING"}});
  // A failed connection yields a single entry, so the size is checked first. Both replies together
  // prove that the chat user's sign-in works, not just that something listens.
  return replies.size() == 2 && replies[0] == "OK" && replies[1] == "PONG";
}

void ChatBroker::Stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  // The second wait reaps the child after SIGKILL, so that no zombie stays behind.
  if (!WaitForExit(pid_, 5.0)) {
    ::kill(pid_, SIGKILL);
    WaitForExit(pid_, 5.0);
  }
  pid_ = 0;
}

void ChatBroker::Kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  WaitForExit(pid_, 5.0);
  pid_ = 0;
}

std::vector<std::string> ChatBroker::Session(const std::string& url,
                                             const std::vector<std::vector<std::string>>& commands) {
  std::string why;
  auto at = engine::services::ParseChatUrl(url, &why);
  if (!at) return {"NO CONNECTION: " + why};
  engine::services::redis::Context c = engine::services::redis::Connect(*at, 1.0);
  if (!c || c->err) return {"NO CONNECTION: " + std::string(c ? c->errstr : "out of memory")};
  redisSetTimeout(c.get(), timeval{2, 0});
  std::vector<std::string> out;
  for (const auto& command : commands) {
    engine::services::redis::Reply r = engine::services::redis::Command(c.get(), command);
    // No reply means the connection is broken and hiredis cannot go on with it. The remaining
    // commands are dropped, so the result can be shorter than the list of commands.
    if (!r) {
      out.push_back("NO CONNECTION: " + std::string(c->errstr));
      break;
    }
    switch (r->type) {
      case REDIS_REPLY_ERROR:
        out.push_back("ERR: " + std::string(r->str, r->len));
        break;
      case REDIS_REPLY_STRING:
      case REDIS_REPLY_STATUS:
        out.emplace_back(r->str, r->len);
        break;
      case REDIS_REPLY_INTEGER:
        out.push_back(std::to_string(r->integer));
        break;
      case REDIS_REPLY_ARRAY:
        // Only the number of elements is kept, not their content: one stream entry reads "ARRAY
        // 1".
        out.push_back("ARRAY " + std::to_string(r->elements));
        break;
      default:
        out.emplace_back();
        break;
    }
  }
  return out;
}

}  // namespace kelvaris::devserver
