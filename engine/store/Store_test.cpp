// The preference stores: typed reads and writes on every backend, the secure store's enciphering and key,
// and when the engine's store system saves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreCipher.h"
#include "engine/store/StoreDatabase.h"
#include "engine/store/StoreSystem.h"
#include "testing/engine/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;
using kelvaris::testing::TempDir;

namespace {

constexpr const char* kTestKeyHex = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

// Seed 0 gives the key of kTestKeyHex. Another seed changes the first byte, so seed 1 turns 0x00
// into 0x01 and yields a valid key that does not match.
StoreCipher::Key TestKey(uint8_t seed = 0) {
  auto key = *StoreCipher::KeyFromHex(kTestKeyHex);
  key[0] ^= seed;
  return key;
}

// A file that cannot be opened reads as an empty string, which lets callers append a side file
// that may not exist.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- Every backend: typed values, defaults, type mismatch, deletes, and (for the device stores) a restart.

struct Backend {
  // Becomes the suffix of the generated test names, so it must be unique in the table and made of
  // letters and digits.
  const char* name;
  // Opening again on the same directory stands for a restart.
  std::function<std::shared_ptr<KeyValueStore>(const std::string& dir)> open;
  // When false, Restart does nothing and the passes after a restart are skipped, because a new
  // memory store would start empty.
  bool persistent;
};

void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }

std::shared_ptr<StoreDatabase> OpenDb(const std::string& dir) {
  return StoreDatabase::Open((fs::path(dir) / "store.db").string());
}

// The order matters: DeviceStoreTest picks the two SQLite entries by their indexes 2 and 3.
const Backend kBackends[] = {
    {"MemoryPlain", [](const std::string&) { return std::make_shared<MemoryPlainStore>(); }, false},
    {"MemorySecure", [](const std::string&) { return std::make_shared<MemorySecureStore>(); }, false},
    {"SqlitePlain", [](const std::string& dir) { return std::make_shared<SqlitePlainStore>(OpenDb(dir)); }, true},
    {"SqliteSecure",
     [](const std::string& dir) { return std::make_shared<SqliteSecureStore>(OpenDb(dir), StoreCipher(TestKey())); },
     true},
};

class StoreBackendTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override { store_ = GetParam().open(dir_.path()); }
  // The old store must be gone before the new one opens, since its destruction is what writes the
  // pending changes.
  void Restart() {
    if (!GetParam().persistent) return;
    store_.reset();  // saves what is pending
    store_ = GetParam().open(dir_.path());
  }
  TempDir dir_;
  std::shared_ptr<KeyValueStore> store_;
};

// Compares bit patterns because == is wrong for two of the cases: NaN would differ from itself,
// and -0.0 would equal 0.0.
bool SameFloat(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// Reads each key through all three typed getters. The getter of the stored type must give the
// value and the other two must give their defaults, with no conversion between types.
TEST_P(StoreBackendTest, ReadsEachValueAsItsOwnTypeAndDefaultsOtherwise) {
  KeyValueStore& s = *store_;
  // The explicit length keeps all three bytes; built from the literal alone, the string would stop
  // at the NUL after "a".
  const std::string withNul("a\0b", 3);
  const std::string big(300000, 'x');
  struct Case {
    const char* key;
    StoreValue value;
  };
  const Case cases[] = {
      {"int.zero", int32_t{0}},
      {"int.min", std::numeric_limits<int32_t>::min()},
      {"int.max", std::numeric_limits<int32_t>::max()},
      {"float", 1.5f},
      {"float.negzero", -0.0f},
      {"float.nan", std::numeric_limits<float>::quiet_NaN()},
      {"float.inf", -std::numeric_limits<float>::infinity()},
      {"string.empty", std::string()},
      {"string.utf8", std::string("h\xc3\xa9llo")},
      {"string.nul", withNul},
      {"string.big", big},
  };
  EXPECT_FALSE(s.HasKey("missing"));
  EXPECT_EQ(s.GetInt("missing", 7), 7);
  EXPECT_TRUE(SameFloat(s.GetFloat("missing", 2.5f), 2.5f));
  EXPECT_EQ(s.GetString("missing", "dflt"), "dflt");
  EXPECT_EQ(s.GetString("missing"), "");

  for (const auto& c : cases) s.Put(c.key, c.value);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "before restart" : "after restart");
    for (const auto& c : cases) {
      SCOPED_TRACE(c.key);
      ASSERT_TRUE(store_->HasKey(c.key));
      // One of these three pointers is set per case and picks the expected results. For
      // "int.zero", i is set, so GetInt must give 0 while GetFloat gives -7.25 and GetString gives
      // "dflt".
      const auto* i = std::get_if<int32_t>(&c.value);
      const auto* f = std::get_if<float>(&c.value);
      const auto* str = std::get_if<std::string>(&c.value);
      // The defaults -77, -7.25 and "dflt" occur nowhere in the table, so a default cannot be
      // mistaken for a stored value.
      EXPECT_EQ(store_->GetInt(c.key, -77), i ? *i : -77);
      EXPECT_TRUE(SameFloat(store_->GetFloat(c.key, -7.25f), f ? *f : -7.25f));
      EXPECT_EQ(store_->GetString(c.key, "dflt"), str ? *str : "dflt");
    }
    if (!GetParam().persistent) break;
    Restart();
  }
}

TEST_P(StoreBackendTest, OverwriteDeleteAndDeleteAll) {
  store_->SetInt("a", 1);
  // The second write replaces the type along with the value, so after the restart GetInt falls
  // back to -1 for this key.
  store_->SetString("a", "now a string");
  store_->SetInt("b", 2);
  store_->SetFloat("c", 3.0f);
  store_->DeleteKey("b");
  // Deleting an absent key must do no harm: the save after it still succeeds and leaves nothing
  // pending.
  store_->DeleteKey("never-there");
  EXPECT_TRUE(store_->Save());
  EXPECT_FALSE(store_->HasUnsavedChanges());
  Restart();
  EXPECT_EQ(store_->GetInt("a", -1), -1);
  EXPECT_EQ(store_->GetString("a"), "now a string");
  EXPECT_FALSE(store_->HasKey("b"));
  EXPECT_TRUE(store_->HasKey("c"));

  store_->DeleteAll();
  store_->SetInt("after", 5);  // a write after DeleteAll in the same save survives it
  EXPECT_TRUE(store_->HasUnsavedChanges());
  // There is no explicit save here. On the device stores, closing the old store must commit both
  // the clearing and the later write, in that order.
  Restart();
  EXPECT_FALSE(store_->HasKey("a"));
  EXPECT_FALSE(store_->HasKey("c"));
  EXPECT_EQ(store_->GetInt("after"), 5);
}

// Writes reuse the room of the values they replace: a key rewritten longer, shorter, as another type and
// back, among writes of other keys, reads its last value, now and after a restart.
TEST_P(StoreBackendTest, RewrittenKeysReadTheirLastValueWhateverTheSizes) {
  // The sizes go up and down on purpose: "a" runs through 5000 bytes, 4 bytes, an integer and 7000
  // bytes, "b" through 5, 9000 and 8999, and "c" from 5000 to empty.
  const std::vector<std::pair<std::string, StoreValue>> writes = {
      {"a", std::string(5000, 'a')}, {"b", std::string("short")},     {"a", std::string("tiny")},
      {"b", std::string(9000, 'b')}, {"a", int32_t{7}},               {"c", std::string(5000, 'c')},
      {"a", std::string(7000, 'A')}, {"b", std::string(8999, 'B')},   {"c", std::string()},
  };
  // Holds what a correct store must end with: 7000 'A's under "a", 8999 'B's under "b" and an
  // empty string under "c".
  std::map<std::string, StoreValue> last;
  for (const auto& [key, value] : writes) {
    store_->Put(key, value);
    last[key] = value;
    // Checking straight after the write stops the test at the first write that went wrong, rather
    // than at the final comparison.
    ASSERT_TRUE(store_->Find(key) && *store_->Find(key) == value) << key;
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& [key, value] : last) {
      const StoreValue* stored = store_->Find(key);
      EXPECT_TRUE(stored && *stored == value) << key << (pass == 0 ? " before restart" : " after restart");
    }
    if (!GetParam().persistent) break;
    Restart();
  }
}

INSTANTIATE_TEST_SUITE_P(Store, StoreBackendTest, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

// The device stores only.
class DeviceStoreTest : public StoreBackendTest {};

// Uses a second connection to tell what is committed from what the first store merely holds in
// memory.
TEST_P(DeviceStoreTest, UnsavedWritesAreNotOnDiskUntilSaved) {
  store_->SetInt("n", 1);
  ASSERT_TRUE(store_->Save());
  store_->SetInt("n", 2);
  // A second store on the same file sees only what was committed.
  auto other = GetParam().open(dir_.path());
  // The first store already holds 2, but its last commit wrote 1.
  EXPECT_EQ(other->GetInt("n"), 1);
  other.reset();
  ASSERT_TRUE(store_->Save());
  EXPECT_EQ(GetParam().open(dir_.path())->GetInt("n"), 2);
}

INSTANTIATE_TEST_SUITE_P(Store, DeviceStoreTest, ::testing::Values(kBackends[2], kBackends[3]),
                         [](const auto& info) { return std::string(info.param.name); });

// The memory store keeps a journal of calls, which other tests can inspect. DeleteAll adds an
// entry and does not wipe the earlier ones, and Save is an entry too, hence four in all.
TEST(MemoryStoreTest, RecordsEveryOperation) {
  MemoryPlainStore s;
  s.SetInt("a", 1);
  s.DeleteKey("a");
  s.DeleteAll();
  s.Save();
  ASSERT_EQ(s.writes().size(), 4u);
  EXPECT_EQ(s.writes()[0].kind, StoreWrite::Kind::Set);
  EXPECT_EQ(s.writes()[0].key, "a");
  EXPECT_EQ(std::get<int32_t>(s.writes()[0].value), 1);
  EXPECT_EQ(s.writes()[1].kind, StoreWrite::Kind::Delete);
  EXPECT_EQ(s.writes()[2].kind, StoreWrite::Kind::DeleteAll);
  EXPECT_EQ(s.writes()[3].kind, StoreWrite::Kind::Save);
  EXPECT_EQ(s.saveCount(), 1);
}

// ---- The secure store on disk.

TEST(SecureStoreTest, KeySpacesAreSeparateAndSecureValuesNeverReachTheFileInTheClear) {
  TempDir dir;
  const std::string path = dir.file("store.db");
  {
    // Both stores share this one database, so the key "shared" shows that plain and secure rows
    // with the same name do not collide.
    auto db = StoreDatabase::Open(path);
    SqlitePlainStore plain(db);
    SqliteSecureStore secure(db, StoreCipher(TestKey()));
    plain.SetString("shared", "plain-marker-4711");
    secure.SetString("shared", "secret-marker-0815");
    secure.SetInt("only-secure", 3);
    EXPECT_EQ(plain.GetString("shared"), "plain-marker-4711");
    EXPECT_EQ(secure.GetString("shared"), "secret-marker-0815");
    EXPECT_FALSE(plain.HasKey("only-secure"));
    // The two stores share a file and commit together, so this save covers the plain row as well.
    ASSERT_TRUE(secure.Save());
  }
  // Committed pages can still sit in the write-ahead log, so both files are searched. If the log
  // is gone, it adds nothing.
  std::string bytes = ReadFile(path) + ReadFile(path + "-wal");
  // Finding the plain marker proves that the search would see clear text, which gives the missing
  // secret marker below its meaning.
  EXPECT_NE(bytes.find("plain-marker-4711"), std::string::npos);
  EXPECT_EQ(bytes.find("secret-marker-0815"), std::string::npos);
}

// A sealed value altered on disk, or copied under another key, reads as missing and is reported once.
struct TamperCase {
  const char* name;
  // Changes the raw rows of the open database after the secure store has saved; the test commits
  // the change afterwards.
  std::function<void(StoreDatabase&)> tamper;
  uint8_t keySeed;  // the key the store is reopened with
};

void PrintTo(const TamperCase& c, std::ostream* os) { *os << c.name; }

class SecureTamperTest : public ::testing::TestWithParam<TamperCase> {};

// Fetches the enciphered bytes of a row. Both a missing row and a row that is not a string fail
// the expectation and give an empty string, so the caller never reads through a null pointer.
std::string SealedOf(StoreDatabase& db, const char* key) {
  const auto* sealed = std::get_if<std::string>(db.Find(StoreDatabase::Table::Secure, key));
  EXPECT_NE(sealed, nullptr) << key;
  return sealed ? *sealed : std::string();
}

// Saves two sealed records, tampers with the raw row, then reopens the file with the case's key.
// The altered record must look absent, and the store must still accept a new value for it.
TEST_P(SecureTamperTest, AlteredValueReadsAsMissingAndIsLoggedOnce) {
  TempDir dir;
  const std::string path = dir.file("store.db");
  {
    auto db = StoreDatabase::Open(path);
    SqliteSecureStore secure(db, StoreCipher(TestKey()));
    secure.SetString("victim", "a saved record");
    secure.SetString("other", "another record");
    ASSERT_TRUE(secure.Save());
    GetParam().tamper(*db);
    // The tampering went around the secure store, so the change is committed on the database
    // itself.
    ASSERT_TRUE(db->Commit());
  }
  // Capturing starts after the tampering, so just the reopened store's messages are counted.
  LogCapture log;
  auto db = StoreDatabase::Open(path);
  SqliteSecureStore secure(db, StoreCipher(TestKey(GetParam().keySeed)));
  // Three rounds of two reads make six lookups of the bad value, against a single log line
  // expected below.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(secure.HasKey("victim"));
    EXPECT_EQ(secure.GetString("victim", "missing"), "missing");
  }
  EXPECT_EQ(log.Count("\"victim\""), 1);
  // With seed 0 the key is right and the untouched neighbour must still open. With another seed
  // neither record opens, so the check is skipped.
  if (GetParam().keySeed == 0) {
    EXPECT_EQ(secure.GetString("other"), "another record");
  }
  secure.SetString("victim", "written again");  // the store stays usable
  ASSERT_TRUE(secure.Save());
  // Reopening with the same key as before shows that the new value was really sealed and stored,
  // and not just held in memory.
  EXPECT_EQ(SqliteSecureStore(StoreDatabase::Open(path), StoreCipher(TestKey(GetParam().keySeed))).GetString("victim"),
            "written again");
}

INSTANTIATE_TEST_SUITE_P(
    Store, SecureTamperTest,
    ::testing::Values(
        TamperCase{"FlippedCiphertextByte",
                   [](StoreDatabase& db) {
                     std::string s = SealedOf(db, "victim");
                     // One flipped bit inside the sealed bytes must be enough to make the whole
                     // value fail to open.
                     s[14] ^= 0x01;
                     db.Put(StoreDatabase::Table::Secure, "victim", s);
                   },
                   0},
        TamperCase{"FlippedTagByte",
                   [](StoreDatabase& db) {
                     std::string s = SealedOf(db, "victim");
                     // The same check at the other end of the sealed string, with a flipped bit in
                     // its last byte.
                     s.back() ^= 0x80;
                     db.Put(StoreDatabase::Table::Secure, "victim", s);
                   },
                   0},
        TamperCase{"Truncated",
                   [](StoreDatabase& db) { db.Put(StoreDatabase::Table::Secure, "victim", SealedOf(db, "victim").substr(0, 9)); },
                   0},
        TamperCase{"NotSealedAtAll", [](StoreDatabase& db) { db.Put(StoreDatabase::Table::Secure, "victim", int32_t{5}); }, 0},
        TamperCase{"MovedFromAnotherKey",
                   [](StoreDatabase& db) { db.Put(StoreDatabase::Table::Secure, "victim", SealedOf(db, "other")); }, 0},
        TamperCase{"OpenedWithAnotherKey", [](StoreDatabase&) {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreCipherTest, FreshNonceEveryTimeAndHexKeysOnly) {
  StoreCipher c(TestKey());
  auto a = c.Seal("k", "same text");
  auto b = c.Seal("k", "same text");
  ASSERT_TRUE(a && b);
  // Equal text under an equal key must still seal to different bytes, or the file would show which
  // values are the same.
  EXPECT_NE(*a, *b);
  EXPECT_EQ(c.Open("k", *a), "same text");
  EXPECT_EQ(c.Open("k", *b), "same text");
  // The name is bound into the sealed value, so text sealed for "k" does not open for "K". The
  // case that moves a sealed value to another key relies on this.
  EXPECT_FALSE(c.Open("K", *a));
  // In turn: empty, too short at 2 digits, the right 64 characters but with a "z" that is not a
  // hex digit, and too long at 66 digits.
  for (const char* bad : {"", "00", "zz112233445566778899aabbccddeeff00112233445566778899aabbccddeeff",
                          "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff00"}) {
    EXPECT_FALSE(StoreCipher::KeyFromHex(bad)) << bad;
  }
}

// ---- The key file and the store system.

Settings DiskSettings(const std::string& dir) {
  Settings s;
  s.Set("app.data_dir", dir);
  s.Set("store.sync", "normal");
  return s;
}

TEST(StoreKeyTest, KeyFileIsOwnerOnlyAndKeepsValuesAcrossRestarts) {
  TempDir dir;
  {
    Engine eng(DiskSettings(dir.file("data")));  // the data directory is made on first use
    eng.System<StoreSystem>().secure().SetString("rec", "kept");
    eng.Step(0.02f);
  }
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("data/store.key").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The file holds the 32 raw key bytes, unlike the setting, which takes 64 hex digits.
  EXPECT_EQ(st.st_size, 32);

  // A key file others can read is tightened, and still used.
  ::chmod(dir.file("data/store.key").c_str(), 0644);
  {
    LogCapture log;
    Engine eng(DiskSettings(dir.file("data")));
    EXPECT_EQ(eng.System<StoreSystem>().secure().GetString("rec"), "kept");
    EXPECT_TRUE(log.Contains("readable by others"));
  }
  // Read again because the second run must have changed the mode from 0644 back to 0600.
  ASSERT_EQ(::stat(dir.file("data/store.key").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// With nothing enciphered yet there is nothing to lose (with sealed values, see StoreKeyGuard_test).
TEST(StoreKeyTest, DamagedKeyFileIsSetAsideAndANewKeyMade) {
  TempDir dir;
  {
    Engine eng(DiskSettings(dir.path()));
    eng.System<StoreSystem>().plain().SetString("rec", "plain only");
    // The secure store is opened but nothing is written to it. With no sealed rows in the
    // database, the next run is free to replace the key.
    eng.System<StoreSystem>().secure();
  }
  { std::ofstream(dir.file("store.key"), std::ios::binary | std::ios::trunc) << "short"; }
  LogCapture log;
  Engine eng(DiskSettings(dir.path()));
  auto& secure = eng.System<StoreSystem>().secure();
  // The plain value under the same name must not show through the secure store.
  EXPECT_FALSE(secure.HasKey("rec"));
  // The bad file is kept under the first free name, with its content unchanged, rather than being
  // overwritten by the new key.
  EXPECT_EQ(ReadFile(dir.file("store.key.damaged-1")), "short");
  EXPECT_EQ(fs::file_size(dir.file("store.key")), 32u);
  EXPECT_TRUE(log.Contains("holds no key"));
  secure.SetString("rec", "new");
  // The new key is fully usable: the store is on the disk side again and its save succeeds.
  EXPECT_TRUE(eng.System<StoreSystem>().Save());
}

TEST(StoreKeyTest, KeyFromSettingsIsUsedAndNeverLogged) {
  TempDir dir;
  LogCapture log;
  // Builds the same settings afresh, with the key given directly instead of through a key file.
  auto settings = [&] {
    Settings s = DiskSettings(dir.path());
    s.Set("store.secure_key", kTestKeyHex);
    return s;
  };
  {
    Engine eng(settings());
    eng.System<StoreSystem>().secure().SetString("rec", "v");
  }
  // A valid key from the settings ends the search in OpenCipher before the key file is read or
  // made.
  EXPECT_FALSE(fs::exists(dir.file("store.key")));
  // The same key opens it directly.
  EXPECT_EQ(SqliteSecureStore(StoreDatabase::Open(dir.file("store.db")), StoreCipher(TestKey())).GetString("rec"), "v");
  // Opening the store registered the key as a secret. Logging it on purpose after the engine is
  // gone checks that the masking outlasts the engine.
  Debug::Log(std::string("settings dump: ") + kTestKeyHex);
  for (const auto& e : log.entries()) EXPECT_EQ(e.text.find(kTestKeyHex), std::string::npos) << e.text;
}

TEST(StoreSystemTest, SavesAtTheEndOfEveryFrameThatWroteAndOnPauseAndQuit) {
  // The test keeps its own references, so it can write to the stores and read their save counts
  // without going through the system.
  auto plain = std::make_shared<MemoryPlainStore>();
  auto secure = std::make_shared<MemorySecureStore>();
  std::vector<std::string> order;
  Engine eng;
  auto& stores = eng.System<StoreSystem>();
  stores.Use(plain, secure);
  eng.AddHook(Phase::EndOfFrame, [&] { order.push_back("end-of-frame"); });
  // This hook has to run after the store system's own hook in the same phase; it then records
  // whether the save has already happened.
  eng.AddHook(Phase::StoreFlush, [&] { order.push_back(plain->HasUnsavedChanges() ? "unsaved" : "saved"); }, 100);

  eng.Step(0.02f);
  EXPECT_EQ(plain->saveCount(), 0);  // nothing written, nothing saved

  stores.plain().SetInt("a", 1);
  stores.secure().SetString("b", "x");
  // Writing alone does not save; the count moves when the frame ends.
  EXPECT_EQ(plain->saveCount(), 0);
  eng.Step(0.02f);
  EXPECT_EQ(plain->saveCount(), 1);
  EXPECT_EQ(secure->saveCount(), 1);
  EXPECT_EQ(order.back(), "saved");  // the save ran in the frame's last phase

  eng.Step(0.02f);
  // A frame without writes leaves the count alone, because the stores report no unsaved changes.
  EXPECT_EQ(plain->saveCount(), 1);

  plain->SetInt("c", 2);
  // Pausing saves at once, with no frame stepped in between.
  eng.SetPaused(true);
  EXPECT_EQ(plain->saveCount(), 2);
  eng.SetPaused(false);
  plain->SetInt("d", 3);
  eng.Quit();
  EXPECT_EQ(plain->saveCount(), 3);
  // The secure store had no new changes at the pause or at the quit, so it was skipped both times
  // and keeps its one save from the frame.
  EXPECT_EQ(secure->saveCount(), 1);
}

TEST(StoreSystemTest, MemoryBackendFromSettingsTouchesNoDisk) {
  TempDir dir;
  Settings s;
  // The path is set although the memory backend ignores it: Open returns before it creates the
  // directory, and the last check depends on that.
  s.Set("app.data_dir", dir.file("never"));
  s.Set("store.backend", "memory");
  {
    Engine eng(s);
    eng.System<StoreSystem>().plain().SetInt("a", 1);
    eng.Step(0.02f);
    EXPECT_NE(dynamic_cast<MemoryPlainStore*>(&eng.System<StoreSystem>().plain()), nullptr);
  }
  EXPECT_FALSE(fs::exists(dir.file("never")));
}

TEST(StoreSystemTest, WritesOfAFrameLandTogetherAndAreCommittedAtFrameEnd) {
  TempDir dir;
  Engine eng(DiskSettings(dir.path()));
  auto& stores = eng.System<StoreSystem>();
  stores.plain().SetInt("gold", 100);
  stores.secure().SetString("SS_USER_DATA1", "record");
  // Opens a new connection on each call, so the answer reflects the file at that moment and not
  // this engine's pending values.
  auto peek = [&] {
    // Another connection sees only committed rows.
    auto db = StoreDatabase::Open(dir.file("store.db"));
    return std::pair(db->Find(StoreDatabase::Table::Plain, "gold") != nullptr,
                     db->Find(StoreDatabase::Table::Secure, "SS_USER_DATA1") != nullptr);
  };
  // Neither row is visible before the frame ends and both are afterwards, so a reader does not
  // find one store's write without the other's.
  EXPECT_EQ(peek(), std::pair(false, false));
  eng.Step(0.02f);
  EXPECT_EQ(peek(), std::pair(true, true));
}

TEST(StoreSystemTest, FailedFrameEndSaveIsRetriedAfterAnIntervalAndPauseAlwaysTries) {
  TempDir dir;
  LogCapture log;
  Engine eng(DiskSettings(dir.path()));
  auto& stores = eng.System<StoreSystem>();
  // Reaches the database under the plain store so the test can cause commit failures and count
  // them. The cast holds because the default backend is sqlite.
  auto& db = dynamic_cast<SqlitePlainStore&>(stores.plain()).database();
  stores.plain().SetInt("small", 1);
  eng.Step(0.1f);
  db.SetSizeLimit(1);  // the disk is full from here on
  stores.plain().SetString("big", std::string(200000, 'b'));
  // This save fails. If it happens at time T, the next frame-end try is put off until T + 1.0.
  eng.Step(0.1f);
  EXPECT_EQ(db.failedCommits(), 1);
  for (int i = 0; i < 5; ++i) eng.Step(0.1f);  // 0.5 s: still waiting
  EXPECT_EQ(db.failedCommits(), 1);
  // Six more steps reach T + 1.1, just past the wait, so exactly one further try is made; its
  // failure starts a new wait.
  for (int i = 0; i < 6; ++i) eng.Step(0.1f);
  EXPECT_EQ(db.failedCommits(), 2);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);  // one report for the whole run of failures
  // The pause handler saves directly without looking at the retry time, so a third attempt is made
  // although the wait is still running.
  eng.SetPaused(true);
  EXPECT_EQ(db.failedCommits(), 3);
  EXPECT_EQ(stores.plain().GetString("big").size(), 200000u);  // the value is still there

  db.SetSizeLimit(0);  // room again
  eng.SetPaused(false);
  // Eleven steps add 1.1 s, which outlasts the wait begun by the second failure, so a frame-end
  // save gets through without an explicit call.
  for (int i = 0; i < 11; ++i) eng.Step(0.1f);
  // The counter covers the current run of failures, and a successful commit sets it back to zero.
  EXPECT_EQ(db.failedCommits(), 0);
  EXPECT_FALSE(stores.plain().HasUnsavedChanges());
  // The three attempts are the two at a frame's end and the one on pause.
  EXPECT_TRUE(log.Contains("saved again after 3 failed attempts"));
  // The file holds both "small", committed before the limit, and "big", which waited in memory
  // through the failures.
  EXPECT_EQ(StoreDatabase::Open(dir.file("store.db"))->rows(StoreDatabase::Table::Plain).size(), 2u);
}

}  // namespace
