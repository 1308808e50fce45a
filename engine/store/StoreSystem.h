#pragma once
// The engine's two preference stores, opened from the settings on first use, saved at the end of every
// frame that wrote to them, on pause, on quit and when the engine shuts down.
//
// Settings:
//   "app.data_dir"      the data directory (store.db and store.key live there)
//   "store.backend"     "sqlite" (default) or "memory" (nothing reaches the disk)
//   "store.secure_key"  the secure store's key as 64 hex digits; without it the key file store.key is used
//                       (made on first run, owner-only). When the file already holds enciphered values,
//                       a key that opens none of them (or a missing, damaged or linked key file) leaves
//                       them untouched and the secure store runs in memory for the session.
//   "store.sync"        "full" (default: a committed frame survives a power loss) or "normal"
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/store/PlainStore.h"
#include "engine/store/SecureStore.h"
#include "engine/store/StoreCipher.h"

namespace engine {

class StoreDatabase;

class StoreSystem : public EngineSystem {
 public:
  static constexpr const char* kDatabaseFile = "store.db";
  static constexpr const char* kKeyFile = "store.key";
  // After a failed frame-end save the next frame-end try waits this long (real time); explicit saves,
  // pause and quit always try.
  static constexpr double kRetryInterval = 1.0;

  explicit StoreSystem(Engine& engine);
  ~StoreSystem() override;

  PlainStore& plain();
  SecureStore& secure();

  // Replaces the stores, saving the old ones first; tests pass in-memory ones (kept alive by whoever else
  // holds them, so they can outlive an engine).
  void Use(std::shared_ptr<PlainStore> plain, std::shared_ptr<SecureStore> secure);

  // Saves both stores; false when either could not (see KeyValueStore::Save).
  bool Save();

 private:
  void Open();
  bool Save(bool frameEnd);
  // The secure store's cipher: the configured or stored key, made on first run; null when there is none
  // or it opens none of the enciphered values already stored.
  std::optional<StoreCipher> OpenCipher(const StoreDatabase& db, const std::filesystem::path& base);
  void OnFrameEnd();

  Engine& engine_;
  std::shared_ptr<PlainStore> plain_;
  std::shared_ptr<SecureStore> secure_;
  Engine::HookId hook_ = 0;
  Event<bool>::Handle pauseHandle_ = 0;
  Event<>::Handle quitHandle_ = 0;
  double retryAt_ = 0.0;
  bool sharedFile_ = false;  // both stores on one database file
};

}  // namespace engine
