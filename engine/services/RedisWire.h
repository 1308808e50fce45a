#pragma once
// The Redis client library's connections and replies as owned values, shared by the chat client and the
// development server's broker control.
#include <hiredis/hiredis.h>
#include <sys/time.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/RedisChat.h"

namespace engine::services::redis {

struct ReplyDeleter {
  void operator()(redisReply* r) const {
    if (r) freeReplyObject(r);
  }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

struct ContextDeleter {
  void operator()(redisContext* c) const {
    if (c) redisFree(c);
  }
};
using Context = std::unique_ptr<redisContext, ContextDeleter>;

timeval ToTimeval(double seconds);

// A connection to the endpoint (test c->err); null only when out of memory.
Context Connect(const ChatEndpoint& at, double timeoutSeconds);

// One command with binary-safe arguments; null when the connection failed (see c->errstr).
Reply Command(redisContext* c, const std::vector<std::string>& args);

}  // namespace engine::services::redis
