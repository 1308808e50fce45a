#include "engine/store/StoreSystem.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreFiles.h"

namespace engine {

StoreSystem::StoreSystem(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddHook(Phase::StoreFlush, [this] { OnFrameEnd(); });
  pauseHandle_ = engine_.onPause.Add([this](bool paused) {
    if (paused) Save();
  });
  quitHandle_ = engine_.onQuit.Add([this] { Save(); });
}

StoreSystem::~StoreSystem() {
  engine_.RemoveHook(hook_);
  engine_.onPause.Remove(pauseHandle_);
  engine_.onQuit.Remove(quitHandle_);
  Save();
}

PlainStore& StoreSystem::plain() {
  if (!plain_) Open();
  return *plain_;
}

SecureStore& StoreSystem::secure() {
  if (!secure_) Open();
  return *secure_;
}

void StoreSystem::Use(std::shared_ptr<PlainStore> plain, std::shared_ptr<SecureStore> secure) {
  Save();
  plain_ = plain ? std::move(plain) : std::make_shared<MemoryPlainStore>();
  secure_ = secure ? std::move(secure) : std::make_shared<MemorySecureStore>();
  sharedFile_ = false;
  retryAt_ = 0.0;
}

bool StoreSystem::Save() { return Save(false); }

bool StoreSystem::Save(bool frameEnd) {
  auto save = [frameEnd](KeyValueStore& store) { return frameEnd ? store.SaveAtFrameEnd() : store.Save(); };
  bool ok = true;
  if (plain_ && plain_->HasUnsavedChanges()) ok = save(*plain_);
  // Stores on one file commit together: the plain store's save was the secure store's too.
  if (secure_ && secure_->HasUnsavedChanges() && !(sharedFile_ && !ok)) ok = save(*secure_) && ok;
  return ok;
}

void StoreSystem::OnFrameEnd() {
  const bool unsaved = (plain_ && plain_->HasUnsavedChanges()) || (secure_ && secure_->HasUnsavedChanges());
  if (!unsaved) return;
  const double now = engine_.time().realtime;
  if (now < retryAt_) return;
  retryAt_ = Save(true) ? 0.0 : now + kRetryInterval;
}

std::optional<StoreCipher> StoreSystem::OpenCipher(const StoreDatabase& db, const std::filesystem::path& base) {
  const Settings& settings = engine_.settings();
  // Sealed values on the disk: only a key that opens them may be used, and none may be made or replaced,
  // or the next saves would overwrite records the right key could still read.
  const bool sealed = !db.rows(StoreDatabase::Table::Secure).empty();
  std::optional<StoreCipher::Key> key;
  if (settings.Has("store.secure_key")) {
    const std::string hex = settings.GetString("store.secure_key");
    Debug::AddSecret(hex);
    key = StoreCipher::KeyFromHex(hex);
    if (!key) Debug::LogError("store: store.secure_key is not 64 hex digits; using the key file");
  }
  const std::string keyFile = (base / kKeyFile).string();
  if (!key && !sealed) key = StoreCipher::LoadOrCreateKeyFile(keyFile);
  if (!key && sealed) {
    StoreCipher::Key read{};
    switch (StoreCipher::ReadKeyFile(keyFile, read)) {
      case StoreCipher::KeyFile::Ok:
        key = read;
        break;
      case StoreCipher::KeyFile::Missing:
        Debug::LogError("store: the key file " + keyFile + " is missing but enciphered values exist; no new key is made");
        break;
      case StoreCipher::KeyFile::NotAKey:
        Debug::LogError("store: the key file " + keyFile + " holds no key; it is left as it is");
        break;
      case StoreCipher::KeyFile::Refused:
      case StoreCipher::KeyFile::Unreadable:
        break;  // logged by the read
    }
  }
  if (!key) return std::nullopt;
  StoreCipher cipher(*key);
  if (!SqliteSecureStore::KeyFits(db, cipher)) {
    Debug::LogError("store: the secure store's key opens none of its " +
                    std::to_string(db.rows(StoreDatabase::Table::Secure).size()) +
                    " enciphered values; they are left untouched");
    return std::nullopt;
  }
  return cipher;
}

void StoreSystem::Open() {
  const Settings& settings = engine_.settings();
  const std::string backend = settings.GetString("store.backend", "sqlite");
  if (backend == "memory") {
    if (!plain_) plain_ = std::make_shared<MemoryPlainStore>();
    if (!secure_) secure_ = std::make_shared<MemorySecureStore>();
    return;
  }
  if (backend != "sqlite") Debug::LogError("store: unknown store.backend \"" + backend + "\"; using sqlite");

  // Same default as Application::persistentDataPath, read from this engine's own settings.
  const std::string dir = settings.GetString("app.data_dir", "kelvaris-data");
  store_files::EnsureDirectory(dir);
  const std::filesystem::path base(dir);

  StoreDatabase::Options options;
  const std::string sync = settings.GetString("store.sync", "full");
  options.fullSync = sync != "normal";
  if (sync != "full" && sync != "normal") Debug::LogError("store: unknown store.sync \"" + sync + "\"; using full");
  auto db = StoreDatabase::Open((base / kDatabaseFile).string(), options);

  if (!plain_) plain_ = std::make_shared<SqlitePlainStore>(db);
  if (!secure_) {
    std::optional<StoreCipher> cipher = OpenCipher(*db, base);
    if (cipher) {
      secure_ = std::make_shared<SqliteSecureStore>(db, std::move(*cipher));
      sharedFile_ = true;
    } else {
      // Without a fitting key nothing may be written in the clear, and sealed values that may still open
      // under the right key must not be overwritten: the secure store lives in memory this session.
      Debug::LogError("store: no usable key for the secure store; its values are kept in memory only this session");
      secure_ = std::make_shared<MemorySecureStore>();
    }
  }
}

}  // namespace engine
