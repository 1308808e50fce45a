#pragma once
// The game-server client: sign-in state, the server-corrected clock and every server call.
#include <cstdint>
#include <string>

#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"

// pending: the game-server client (sign-in, lobby data, save upload, payment report, ranking, post box)
class NetworkManager {
 public:
  // The signed-in user id on the game server; 0 before sign-in.
  static int32_t UID() { return signedInUid; }
  static inline int32_t signedInUid = 0;  // pending: set by the sign-in answer
  // The bearer token of the signed-in account.
  static std::string TOKEN() { return {}; }  // pending: the sign-in answer's token
  // The client's server number; nothing sets it.
  static int32_t Server() { return 0; }  // pending: the client's own field
  // Whole seconds the server clock runs ahead of the device.
  static inline int64_t serverOffsetSeconds = 0;  // pending: learned from the server's time answer

  // The device's UTC time plus the server-clock offset.
  static engine::DateTime UtcNow() {
    return engine::Clocks::UtcNow().AddSeconds(static_cast<double>(serverOffsetSeconds));
  }
};
