/*
 * Carries chat over Redis streams, one stream per channel, with a worker thread doing all network
 * work. Callers queue operations under a mutex; the worker runs them on one connection, reads new
 * entries on another, and reports to the inbox. For each subscribed channel it remembers the last
 * entry id seen, which is where the next read starts. A lost connection ends the worker, and a new
 * Connect is needed to start again.
 */
#include "engine/services/RedisChat.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/services/RedisWire.h"

namespace engine::services {

std::optional<ChatEndpoint> ParseChatUrl(std::string_view url, std::string* why) {
  auto fail = [&](const char* reason) -> std::optional<ChatEndpoint> {
    if (why) *why = reason;
    return std::nullopt;
  };
  ChatEndpoint endpoint;
  constexpr std::string_view kUnix = "unix:";
  constexpr std::string_view kRedis = "redis://";
  if (url.substr(0, kUnix.size()) == kUnix) {
    endpoint.unixPath = std::string(url.substr(kUnix.size()));
    if (endpoint.unixPath.empty()) return fail("the socket path is empty");
    return endpoint;
  }
  if (url.substr(0, kRedis.size()) != kRedis) return fail("not a unix socket or redis:// url");
  std::string_view rest = url.substr(kRedis.size());
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.find('@') != std::string_view::npos) return fail("credentials belong in the settings, not the url");
  const size_t colon = rest.rfind(':');
  if (colon == std::string_view::npos) return fail("the port is missing");
  const std::string_view host = rest.substr(0, colon);
  const std::string_view port = rest.substr(colon + 1);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  // The end check refuses trailing text: "6379/0" parses as 6379 but stops at the slash. An empty
  // port fails through ec.
  if (ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) {
    return fail("the port is not a number from 1 to 65535");
  }
  if (host != "127.0.0.1" && host != "localhost") {
    return fail("only a loopback broker is allowed: the connection has no encryption");
  }
  endpoint.host = "127.0.0.1";
  endpoint.port = value;
  return endpoint;
}

namespace redis {

// Splits seconds into whole seconds and microseconds: 2.5 becomes 2 and 500000.
timeval ToTimeval(double seconds) {
  timeval tv{};
  tv.tv_sec = static_cast<decltype(tv.tv_sec)>(seconds);
  tv.tv_usec = static_cast<decltype(tv.tv_usec)>((seconds - static_cast<double>(tv.tv_sec)) * 1e6);
  return tv;
}

Context Connect(const ChatEndpoint& at, double timeoutSeconds) {
  const timeval tv = ToTimeval(timeoutSeconds);
  return Context(at.unixPath.empty() ? redisConnectWithTimeout(at.host.c_str(), at.port, tv)
                                     : redisConnectUnixWithTimeout(at.unixPath.c_str(), tv));
}

// Passing lengths beside the pointers lets chat text hold spaces, percent signs or zero bytes
// without being parsed as a format. The pointers borrow from args only for this call. A null reply
// means the connection failed and the context cannot be used again.
Reply Command(redisContext* c, const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  std::vector<size_t> lens;
  argv.reserve(args.size());
  lens.reserve(args.size());
  for (const std::string& a : args) {
    argv.push_back(a.data());
    lens.push_back(a.size());
  }
  return Reply(static_cast<redisReply*>(redisCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lens.data())));
}

}  // namespace redis

namespace {

using redis::Command;
using redis::Context;
using redis::Reply;
using redis::ToTimeval;

// The view points into the reply, so copy it before the reply is freed. Other reply types, nil
// included, give an empty view.
std::string_view Str(const redisReply* r) {
  if (!r || (r->type != REDIS_REPLY_STRING && r->type != REDIS_REPLY_STATUS && r->type != REDIS_REPLY_ERROR)) {
    return {};
  }
  return {r->str, r->len};
}

bool IsArray(const redisReply* r) { return r && r->type == REDIS_REPLY_ARRAY; }

// One stream entry [id, [field, value, ...]] into a message; false when it is not one.
bool ReadEntry(const redisReply* entry, std::string& id, ChatMessage& message) {
  if (!IsArray(entry) || entry->elements != 2 || entry->element[0]->type != REDIS_REPLY_STRING) return false;
  const redisReply* fields = entry->element[1];
  if (!IsArray(fields)) return false;
  id = std::string(Str(entry->element[0]));
  message = {};
  // Fields come as name and value in turn; a last name without a value is skipped. Unknown names
  // are ignored, and a missing sender or text stays empty.
  for (size_t i = 0; i + 1 < fields->elements; i += 2) {
    const std::string_view name = Str(fields->element[i]);
    const std::string_view value = Str(fields->element[i + 1]);
    if (name == "sender") message.sender = std::string(value);
    if (name == "text") message.text = std::string(value);
  }
  return true;
}

// Channel "lobby" is stored as "chat:lobby". Read strips the same five characters to find the
// channel again, so the prefix must change in both places.
std::string StreamKey(const std::string& channel) { return "chat:" + channel; }

class RedisChatTransport final : public ChatTransport {
 public:
  explicit RedisChatTransport(const RedisChatOptions& options) : options_(options) {}
  ~RedisChatTransport() override { Disconnect(); }

  void Connect(const ChatConnectRequest& request, std::shared_ptr<ChatInbox> inbox) override {
    // The former worker is joined first, so the fields below are replaced while no worker reads
    // them, and the new thread starts with them set. Operations queued before this call are
    // discarded.
    Disconnect();
    inbox_ = std::move(inbox);
    userId_ = request.userId;
    stop_ = false;
    {
      std::lock_guard lock(mutex_);
      commands_.clear();
    }
    worker_ = std::thread([this] { Run(); });
  }

  void Subscribe(const std::string& channel, int32_t history) override {
    Queue(Op{Op::Kind::Subscribe, channel, {}, history});
  }
  void Unsubscribe(const std::string& channel) override { Queue(Op{Op::Kind::Unsubscribe, channel, {}, 0}); }
  void Publish(const std::string& channel, const std::string& text) override {
    Queue(Op{Op::Kind::Publish, channel, text, 0});
  }

  // Ends and joins the worker; operations not yet taken from the queue are not run. The wake
  // reaches only a worker waiting on the condition variable, so one inside a network call finishes
  // that call first and this can block meanwhile. A worker that ended by itself is still joinable
  // and is collected here too, as std::thread must not be destroyed while joinable.
  void Disconnect() override {
    if (!worker_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
  }

 private:
  struct Op {
    enum class Kind { Subscribe, Unsubscribe, Publish };
    Kind kind;
    std::string channel;
    std::string text;
    int32_t history;
  };

  void Queue(Op op) {
    {
      std::lock_guard lock(mutex_);
      commands_.push_back(std::move(op));
    }
    wake_.notify_all();
  }

  bool Stopping() {
    std::lock_guard lock(mutex_);
    return stop_;
  }

  // A connection signed in as the chat user; null after reporting why.
  Context Open(const ChatEndpoint& at) {
    Context c = redis::Connect(at, options_.connectTimeoutSeconds);
    // hiredis returns null only when it cannot allocate; other failures come back as a context
    // with err set.
    if (!c || c->err) {
      inbox_->Drop("chat: cannot reach the broker: " + std::string(c ? c->errstr : "out of memory"));
      return nullptr;
    }
    // This timeout also covers the blocking XREAD, so blockMillis must stay below it; otherwise a
    // quiet channel would look like a lost connection.
    redisSetTimeout(c.get(), ToTimeval(options_.replyTimeoutSeconds));
    // Without a password no AUTH is sent and the user name goes unused.
    if (!options_.password.empty()) {
      Reply r = Command(c.get(), {"AUTH", options_.user, options_.password});
      if (!r || r->type == REDIS_REPLY_ERROR) {
        inbox_->Drop("chat: the broker refused the sign-in of user " + options_.user);
        return nullptr;
      }
    }
    return c;
  }

  // Reports a failed command; false when the connection is gone.
  bool Check(redisContext* c, const Reply& r, std::string_view what) {
    if (!r) {
      // Silent during a disconnect, when the loss is no news to the caller.
      if (!Stopping()) inbox_->Drop("chat: the connection to the broker was lost (" + std::string(what) + ")");
      return false;
    }
    // An error reply leaves the connection usable, so it is logged and the result is still true;
    // callers that need data must check the reply's type themselves.
    if (r->type == REDIS_REPLY_ERROR) {
      inbox_->Log(ChatDebugLevel::Error, "chat: " + std::string(what) + " failed: " + std::string(Str(r.get())));
    }
    (void)c;
    return true;
  }

  void Run() {
    std::string why;
    std::optional<ChatEndpoint> at = ParseChatUrl(options_.url, &why);
    if (!at) {
      inbox_->Drop("chat: the broker address is refused: " + why);
      return;
    }
    inbox_->State(ChatState::Authenticating);
    Context reader = Open(*at);
    if (!reader) return;
    Context writer = Open(*at);
    if (!writer) return;
    // Without a password Open has sent no command yet, so this is where a broker that demands a
    // sign-in shows itself, before Connected is reported.
    Reply pong = Command(writer.get(), {"PING"});
    if (!pong || pong->type == REDIS_REPLY_ERROR) {
      inbox_->Drop("chat: the broker does not answer");
      return;
    }
    ChatEvent connected;
    connected.kind = ChatEvent::Kind::Connected;
    inbox_->Push(std::move(connected));

    std::map<std::string, std::string> lastIds;  // channel → newest id seen
    while (true) {
      std::deque<Op> ops;
      {
        std::unique_lock lock(mutex_);
        // XREAD needs at least one stream, so with no subscription the worker waits here instead.
        // With one, the block inside Read is the pause, and an operation queued meanwhile waits
        // for it to end: with blockMillis at 200, up to about 200 ms.
        if (lastIds.empty()) {
          wake_.wait_for(lock, std::chrono::milliseconds(options_.blockMillis),
                         [this] { return stop_ || !commands_.empty(); });
        }
        if (stop_) return;
        // Takes the whole batch in order, so the lock is not held during network calls.
        ops.swap(commands_);
      }
      for (Op& op : ops) {
        if (!Do(writer.get(), op, lastIds)) return;
      }
      // The batch may have removed the last subscription, or failed to add the first.
      if (lastIds.empty()) continue;
      if (!Read(reader.get(), lastIds)) return;
    }
  }

  // Runs one operation; false means the connection is gone and the worker must end.
  bool Do(redisContext* c, Op& op, std::map<std::string, std::string>& lastIds) {
    switch (op.kind) {
      case Op::Kind::Publish: {
        // The broker assigns the id ("*") and trims the stream to historyLimit entries. Nothing is
        // pushed to the inbox here: the sender sees its own message through Read, if subscribed.
        // The field names must match those in ReadEntry.
        Reply r = Command(c, {"XADD", StreamKey(op.channel), "MAXLEN", std::to_string(options_.historyLimit), "*",
                              "sender", userId_, "text", op.text});
        return Check(c, r, "publish");
      }
      case Op::Kind::Unsubscribe: {
        // Subscriptions exist only in this map, so leaving needs no command, and leaving an
        // unknown channel raises no event.
        if (lastIds.erase(op.channel) == 0) return true;
        ChatEvent e;
        e.kind = ChatEvent::Kind::Unsubscribed;
        e.channel = op.channel;
        inbox_->Push(std::move(e));
        return true;
      }
      case Op::Kind::Subscribe: {
        // A negative history means the full limit. With a limit of 100, -1 gives 100, 20 gives 20
        // and 500 gives 100.
        const size_t wanted = op.history < 0 ? options_.historyLimit
                                             : std::min(options_.historyLimit, static_cast<size_t>(op.history));
        // One entry at least: the newest id is where reading starts.
        Reply r = Command(c, {"XREVRANGE", StreamKey(op.channel), "+", "-", "COUNT",
                              std::to_string(std::max<size_t>(wanted, 1))});
        if (!Check(c, r, "history")) return false;
        ChatEvent e;
        e.kind = ChatEvent::Kind::Subscribed;
        e.channel = op.channel;
        // An error reply, already logged by Check, ends here: the subscriber is told it failed and
        // the channel is not added to the reads.
        if (!IsArray(r.get())) {
          e.ok = false;
          inbox_->Push(std::move(e));
          return true;
        }
        // Lower than any real entry id, so on an empty stream reading starts from its very first
        // entry.
        std::string newest = "0-0";
        for (size_t i = 0; i < r->elements; ++i) {
          std::string id;
          ChatMessage m;
          if (!ReadEntry(r->element[i], id, m)) continue;
          // XREVRANGE returns newest first, so the first readable entry gives the starting point.
          // With wanted at 0 one entry is still fetched for its id, but its message is not kept.
          if (newest == "0-0") newest = id;
          if (e.messages.size() < wanted) e.messages.push_back(std::move(m));
        }
        // Back to oldest first, the order in which Read delivers later messages.
        std::reverse(e.messages.begin(), e.messages.end());
        lastIds[op.channel] = newest;
        inbox_->Push(std::move(e));
        return true;
      }
    }
    return true;
  }

  bool Read(redisContext* c, std::map<std::string, std::string>& lastIds) {
    std::vector<std::string> args{"XREAD", "COUNT", std::to_string(options_.historyLimit), "BLOCK",
                                  std::to_string(options_.blockMillis), "STREAMS"};
    // XREAD takes all keys and then all ids, paired by position: "chat:a chat:b 5-0 7-0". Both
    // loops walk the same unchanged map, which keeps the pairs aligned.
    for (const auto& [channel, id] : lastIds) args.push_back(StreamKey(channel));
    for (const auto& [channel, id] : lastIds) args.push_back(id);
    Reply r = Command(c, args);
    if (!Check(c, r, "read")) return false;
    if (!IsArray(r.get())) return true;  // nil: nothing new within the block
    for (size_t s = 0; s < r->elements; ++s) {
      const redisReply* stream = r->element[s];
      if (!IsArray(stream) || stream->elements != 2 || !IsArray(stream->element[1])) continue;
      const std::string_view key = Str(stream->element[0]);
      if (key.substr(0, 5) != "chat:") continue;
      const std::string channel(key.substr(5));
      auto it = lastIds.find(channel);
      if (it == lastIds.end()) continue;
      ChatEvent e;
      e.kind = ChatEvent::Kind::Messages;
      e.channel = channel;
      const redisReply* entries = stream->element[1];
      for (size_t i = 0; i < entries->elements; ++i) {
        std::string id;
        ChatMessage m;
        if (!ReadEntry(entries->element[i], id, m)) continue;
        // Moves the position past this entry, so the next XREAD returns only later ones.
        it->second = id;
        e.messages.push_back(std::move(m));
      }
      if (!e.messages.empty()) inbox_->Push(std::move(e));
    }
    return true;
  }

  // A copy, so the transport does not depend on the service that made it; being const, it is read
  // by the worker without the lock.
  const RedisChatOptions options_;
  std::shared_ptr<ChatInbox> inbox_;
  std::string userId_;
  std::thread worker_;
  // Guards commands_ and stop_ while a worker runs.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Op> commands_;
  bool stop_ = false;
};

}  // namespace

RedisChatService::RedisChatService(RedisChatOptions options) : options_(std::move(options)) {
  // Registered before any transport exists, and so before a connection can log anything.
  if (!options_.password.empty()) Debug::AddSecret(options_.password);
}

std::unique_ptr<ChatTransport> RedisChatService::MakeTransport() {
  return std::make_unique<RedisChatTransport>(options_);
}

}  // namespace engine::services
