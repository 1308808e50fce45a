// Enciphered values on the disk whose key is lost, wrong or refused: they are left untouched, the error
// is logged, and the session's secure store lives in memory. The right key opens them again later.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreCipher.h"
#include "engine/store/StoreDatabase.h"
#include "engine/store/StoreSystem.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives a test its own temporary directory for store.db and store.key. An Engine built from
// DiskSettings, destroyed and built again on that directory, stands for a restart.
class KeyGuardTest : public ::testing::Test {
 public:
  KeyGuardTest() {
    std::string pattern = (fs::temp_directory_path() / "kelvaris-keyguard-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the writable buffer of a local string.
    dir_ = ::mkdtemp(pattern.data());
  }
  ~KeyGuardTest() override {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(dir_, ec);
  }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }
  Settings DiskSettings() const {
    Settings s;
    s.Set("app.data_dir", dir_.string());
    s.Set("store.sync", "normal");
    return s;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Reads the stored row straight from the database, without a cipher, so tests can compare the
  // enciphered bytes themselves. The value is copied out before the database is released; a
  // missing row gives an empty string.
  std::string SealedRow(const char* key) const {
    auto db = StoreDatabase::Open(file("store.db"));
    const StoreValue* v = db->Find(StoreDatabase::Table::Secure, key);
    return v ? std::get<std::string>(*v) : std::string();
  }

  fs::path dir_;
};

TEST_F(KeyGuardTest, RowsTheKeyCannotOpenAreLeftUntouchedAndOpenAgainUnderTheRightKey) {
  struct Case {
    const char* name;
    // Runs between the two engines and spoils the key file; the setting case leaves the file alone
    // and spoils the key through extra instead.
    std::function<void(KeyGuardTest&)> breakKey;
    const char* logged;
    Settings extra;
  };
  auto withKey = [](const char* hex) {
    Settings s;
    s.Set("store.secure_key", hex);
    return s;
  };
  const Case cases[] = {
      {"missing", [](KeyGuardTest& t) { fs::remove(t.file("store.key")); }, "is missing", {}},
      {"another key", [](KeyGuardTest& t) { Write(t.file("store.key"), std::string(32, '\x5a')); }, "opens none", {}},
      {"not a key", [](KeyGuardTest& t) { Write(t.file("store.key"), "short"); }, "holds no key", {}},
      {"wrong setting", [](KeyGuardTest&) {}, "opens none",
       withKey("ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from an empty directory keeps one case's key and rows out of the next.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    {
      // The first run makes the key file and commits one sealed record at the frame's end. The
      // block closes the engine before the files are inspected.
      Engine eng(DiskSettings());
      eng.System<StoreSystem>().secure().SetString("SS_USER_DATA77", "the player's record");
      eng.Step(0.02f);
    }
    // Taken before the key is broken, because it is written back at the end of the case.
    const std::string key = Read(file("store.key"));
    const std::string sealed = SealedRow("SS_USER_DATA77");
    ASSERT_FALSE(sealed.empty());
    c.breakKey(*this);
    // An absent key file is noted as an empty string, so in the missing case a newly made key
    // would show up as a difference below.
    const std::string brokenKey = fs::exists(file("store.key")) ? Read(file("store.key")) : std::string();
    {
      Settings s = DiskSettings();
      if (c.extra.Has("store.secure_key")) s.Set("store.secure_key", c.extra.GetString("store.secure_key"));
      LogCapture log;
      Engine eng(s);
      auto& stores = eng.System<StoreSystem>();
      EXPECT_FALSE(stores.secure().HasKey("SS_USER_DATA77"));
      EXPECT_TRUE(log.Contains(c.logged));
      EXPECT_TRUE(log.Contains("kept in memory only"));
      // This session's writes stay in memory; the sealed row and the key file stay as they were.
      stores.secure().SetString("SS_USER_DATA77", "defaults");
      eng.Step(0.02f);
      EXPECT_TRUE(stores.Save());
      EXPECT_EQ(stores.secure().GetString("SS_USER_DATA77"), "defaults");
    }
    // Sealing uses a fresh nonce, so even the same text sealed again would give other bytes. Equal
    // bytes mean the row was not rewritten.
    EXPECT_EQ(SealedRow("SS_USER_DATA77"), sealed);
    EXPECT_EQ(fs::exists(file("store.key")) ? Read(file("store.key")) : std::string(), brokenKey);
    // Neither the database nor the key file may have been set aside under a ".damaged-<n>" name.
    for (const auto& entry : fs::directory_iterator(dir_)) {
      EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }

    // The right key back: the record reads as it was saved.
    Write(file("store.key"), key);
    ::chmod(file("store.key").c_str(), 0600);
    // These settings carry no store.secure_key, so the wrong setting case goes back to the key
    // file as well.
    Engine eng(DiskSettings());
    EXPECT_EQ(eng.System<StoreSystem>().secure().GetString("SS_USER_DATA77"), "the player's record");
  }
}

TEST_F(KeyGuardTest, ALinkedKeyFileIsRefusedAndNeverSetAside) {
  {
    Engine eng(DiskSettings());
    // No frame is stepped here; the record is saved when the engine shuts down.
    eng.System<StoreSystem>().secure().SetString("rec", "kept");
  }
  const std::string key = Read(file("store.key"));
  // The link leads to the right key, so the refusal below can come only from the link, not from
  // the key's bytes.
  fs::rename(file("store.key"), file("real.key"));
  fs::create_symlink(file("real.key"), file("store.key"));
  {
    LogCapture log;
    Engine eng(DiskSettings());
    EXPECT_FALSE(eng.System<StoreSystem>().secure().HasKey("rec"));
    EXPECT_TRUE(log.Contains("symbolic link"));
    EXPECT_FALSE(log.Contains("set aside"));
  }
  EXPECT_TRUE(fs::is_symlink(file("store.key")));
  EXPECT_EQ(Read(file("real.key")), key);
  EXPECT_FALSE(fs::exists(file("store.key.damaged-1")));

  // A link is refused on a first run too, with nothing stored yet: no key is made through it.
  for (const char* name : {"store.db", "store.db-wal", "store.db-shm"}) fs::remove(file(name));
  LogCapture log;
  Engine eng(DiskSettings());
  eng.System<StoreSystem>().secure().SetString("rec", "memory only");
  EXPECT_TRUE(log.Contains("symbolic link"));
  EXPECT_TRUE(fs::is_symlink(file("store.key")));
  EXPECT_EQ(Read(file("real.key")), key);
}

}  // namespace
