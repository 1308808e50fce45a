#pragma once
// The plain preference store: settings, counters, timers, flags and cached documents.
#include "engine/store/KeyValueStore.h"

namespace engine {

class PlainStore : public KeyValueStore {};

}  // namespace engine
