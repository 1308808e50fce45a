/*
 * Writes an int to the plain store first, then mirrors it into the live player-data store when one
 * exists.
 */
#include "framework/LocalPrefsEx.h"

#include "data/player/MNData.h"
#include "engine/core/Engine.h"
#include "engine/store/StoreSystem.h"

engine::KeyValueStore& LocalPrefsEx::Store() { return engine::Engine::Require().System<engine::StoreSystem>().plain(); }

void LocalPrefsEx::setInt(std::string_view key, int32_t inInt) {
  PrefsWrapper::setInt(key, inInt);
  if (MNData* data = MNData::ins.get()) data->SetInt(key, inInt);
}
