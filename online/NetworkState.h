#pragma once
// The outcome every game-server operation hands to its callback.
#include <cstdint>

#include "engine/serial/Fields.h"

enum class NetworkState : int32_t {
  NORMAL = 0,      // the request went through; the result (or the answer's code) is valid
  ERROR = 1,       // transport failure, or an answer that the operation's rule refuses
  NEED_LOGIN = 2,  // declared; nothing produces it
  DUPLICATED = 3,  // the save body equals the last one sent; nothing was sent
};

KELVARIS_ENUM_NAMES(NetworkState, NORMAL, ERROR, NEED_LOGIN, DUPLICATED)
