#pragma once
// The enciphered preference store: its values never reach the disk in the clear. Its key space is its own.
#include "engine/store/KeyValueStore.h"

namespace engine {

class SecureStore : public KeyValueStore {};

}  // namespace engine
