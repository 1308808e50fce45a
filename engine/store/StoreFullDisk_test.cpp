// A disk that fills up: every failed save is reported, what was saved before still reads after a restart,
// nothing crashes, and the writes go out once there is space again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include <sqlite3.h>

#include "engine/core/Debug.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreCipher.h"
#include "engine/store/StoreDatabase.h"
#include "testing/engine/FullDisk.h"
#include "testing/engine/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;
using kelvaris::testing::FullDisk;
using kelvaris::testing::TempDir;

namespace {

constexpr auto kPlain = StoreDatabase::Table::Plain;
constexpr const char* kKeyHex = "3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f08f1e2d";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same operations on each store; the database store stands for the file layer under both.
struct StoreKind {
  const char* name;
  std::function<std::shared_ptr<KeyValueStore>(std::shared_ptr<StoreDatabase>)> make;
};

class DatabaseStore final : public KeyValueStore {
 public:
  explicit DatabaseStore(std::shared_ptr<StoreDatabase> db) : db_(std::move(db)) {}
  const StoreValue* Find(std::string_view key) const override { return db_->Find(kPlain, key); }
  void Put(std::string_view key, StoreValue value) override { db_->Put(kPlain, key, std::move(value)); }
  void DeleteKey(std::string_view key) override { db_->Erase(kPlain, key); }
  void DeleteAll() override { db_->Clear(kPlain); }
  bool Save() override { return db_->Commit(); }
  bool SaveAtFrameEnd() override { return db_->CommitAtFrameEnd(); }
  bool HasUnsavedChanges() const override { return db_->HasPendingChanges(); }

 private:
  std::shared_ptr<StoreDatabase> db_;
};

const StoreKind kKinds[] = {
    {"Database", [](auto db) { return std::make_shared<DatabaseStore>(std::move(db)); }},
    {"Plain", [](auto db) { return std::make_shared<SqlitePlainStore>(std::move(db)); }},
    {"Secure",
     [](auto db) { return std::make_shared<SqliteSecureStore>(std::move(db), StoreCipher(*StoreCipher::KeyFromHex(kKeyHex))); }},
};

enum class Hit {
  FirstWrite,  // a fresh file's first save
  Commit,      // a save over saved values
  Sync,        // the commit's flush to the disk
  FrameEnd,    // a large frame-end save, written in the background
  Repair,      // a damaged file found at open, and the fresh file that replaces it
  RunningRepair,  // damage found by a save, after the values were read
};

struct FullDiskCase {
  const char* name;
  Hit hit;
};

const FullDiskCase kHits[] = {{"FirstWrite", Hit::FirstWrite},
                              {"Commit", Hit::Commit},
                              {"Sync", Hit::Sync},
                              {"FrameEnd", Hit::FrameEnd},
                              {"Repair", Hit::Repair},
                              {"RunningRepair", Hit::RunningRepair}};

void PrintTo(const StoreKind& k, std::ostream* os) { *os << k.name; }
void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.name; }

class StoreFullDiskTest : public ::testing::TestWithParam<std::tuple<StoreKind, FullDiskCase>> {
 protected:
  const StoreKind& kind() const { return std::get<0>(GetParam()); }
  Hit hit() const { return std::get<1>(GetParam()).hit; }
  std::shared_ptr<KeyValueStore> Open() { return kind().make(StoreDatabase::Open(path_)); }
  // Overwrites pages from the second to the third, or to the end of the file.
  void Damage(bool toTheEnd) {
    std::string bytes = ReadFile(path_);
    ASSERT_GT(bytes.size(), 3u * 4096);
    for (size_t i = 4096; i < (toTheEnd ? bytes.size() : 3 * 4096); ++i) bytes[i] = static_cast<char>(i * 7);
    std::fstream(path_, std::ios::in | std::ios::out | std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    damaged_ = bytes;
  }
  // Another connection's write makes the open one read the pages again at its next save.
  void Reread() {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA user_version=1;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  std::string damaged_;

  TempDir dir_;
  const std::string path_ = dir_.file("store.db");
  const std::string big_ = std::string(StoreDatabase::kBackgroundBytes + 1024, 'n');
};

TEST_P(StoreFullDiskTest, FailureIsReportedOldValuesStayAndTheWriteLandsOnceThereIsSpace) {
  if (hit() != Hit::FirstWrite) {
    auto store = Open();
    store->SetString("purchase", "gem pack");
    for (int i = 0; i < 40; ++i) store->SetString("old" + std::to_string(i), std::string(2000, 'o'));
    ASSERT_TRUE(store->Save());
  }
  if (hit() == Hit::Repair) {
    ASSERT_NO_FATAL_FAILURE(Damage(false));
  }
  const bool hadValues = hit() == Hit::Commit || hit() == Hit::Sync || hit() == Hit::FrameEnd;

  FullDisk disk;
  if (hit() == Hit::Sync) {
    disk.FailSyncs(true);
  } else {
    disk.SetSpace(0);
  }
  {
    LogCapture log;
    auto store = Open();
    if (hit() == Hit::RunningRepair) {
      ASSERT_EQ(store->GetString("purchase"), "gem pack");
      ASSERT_NO_FATAL_FAILURE(Damage(true));
    }
    store->SetString("purchase", "second gem pack");
    store->SetInt("new", 7);
    if (hit() == Hit::FrameEnd) {
      store->SetString("big", big_);
      EXPECT_TRUE(store->SaveAtFrameEnd());  // handed to the worker
    }
    if (hit() == Hit::RunningRepair) {
      Reread();
    }
    EXPECT_FALSE(store->Save());
    // A large frame-end save is handed to the worker again; its failure shows at the next save.
    if (hit() != Hit::FrameEnd) {
      EXPECT_FALSE(store->SaveAtFrameEnd());
    }
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_GT(log.CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(store->GetString("purchase"), "second gem pack");  // the session goes on with its writes
    EXPECT_EQ(store->GetInt("new"), 7);
    if (hit() == Hit::RunningRepair) {
      // Values read from a file later found damaged go to the file that replaces it.
      EXPECT_TRUE(fs::exists(path_ + ".damaged-1"));
      disk.SetSpace(FullDisk::kUnlimited);
      EXPECT_TRUE(store->Save());
      store.reset();
      auto again = Open();
      EXPECT_EQ(again->GetString("purchase"), "second gem pack");
      EXPECT_EQ(again->GetString("old39"), std::string(2000, 'o'));
      return;
    }
  }
  {
    // A restart while the disk is still full: the last good save reads as it was.
    auto store = Open();
    EXPECT_EQ(store->GetString("purchase", "missing"), hadValues ? "gem pack" : "missing");
    EXPECT_EQ(store->GetInt("new", -1), -1);
    EXPECT_FALSE(store->HasKey("big"));
  }
  if (hit() == Hit::Repair) {
    EXPECT_EQ(ReadFile(path_ + ".damaged-1"), damaged_);  // set aside whole, never overwritten  // set aside whole, never overwritten
    EXPECT_FALSE(fs::exists(path_ + ".damaged-2"));
  }

  disk.FailSyncs(false);
  disk.SetSpace(FullDisk::kUnlimited);
  {
    auto store = Open();
    store->SetString("purchase", "second gem pack");
    store->SetInt("new", 7);
    if (hit() == Hit::FrameEnd) store->SetString("big", big_);
    EXPECT_TRUE(store->Save());
  }
  auto store = Open();
  EXPECT_EQ(store->GetString("purchase"), "second gem pack");
  EXPECT_EQ(store->GetInt("new"), 7);
  if (hadValues) {
    EXPECT_EQ(store->GetString("old39"), std::string(2000, 'o'));
  }
  if (hit() == Hit::FrameEnd) {
    EXPECT_EQ(store->GetString("big"), big_);
  }
}

INSTANTIATE_TEST_SUITE_P(Store, StoreFullDiskTest, ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kHits)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
