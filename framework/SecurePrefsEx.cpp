/*
 * Looks the secure store up through the engine on every call, keeping no reference.
 */
#include "framework/SecurePrefsEx.h"

#include "engine/core/Engine.h"
#include "engine/store/StoreSystem.h"

engine::KeyValueStore& SecurePrefsEx::Store() {
  return engine::Engine::Require().System<engine::StoreSystem>().secure();
}
