#pragma once
// The game-server client: sign-in state, the server-corrected clock and every server call.
#include <cstdint>

#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"

// pending: the game-server client (sign-in, lobby data, save upload, payment report, ranking, post box)
class NetworkManager {
 public:
  // The signed-in user id on the game server; 0 before sign-in.
  static inline int32_t UID = 0;  // pending: set by the sign-in answer
  // Whole seconds the server clock runs ahead of the device.
  static inline int64_t serverOffsetSeconds = 0;  // pending: learned from the server's time answer

  // The device's UTC time plus the server-clock offset.
  static engine::DateTime UtcNow() {
    return engine::Clocks::UtcNow().AddSeconds(static_cast<double>(serverOffsetSeconds));
  }
};
