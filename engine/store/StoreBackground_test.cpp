// A frame that writes a large value: the frame-end commit runs on a worker, the frame's small writes go
// in the same transaction, and a failed background write keeps every value for the next save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreDatabase.h"
#include "engine/store/StoreSystem.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class StoreBackgroundTest : public ::testing::Test {
 protected:
  StoreBackgroundTest() {
    std::string pattern = (fs::temp_directory_path() / "kelvaris-bgstore-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
  }
  ~StoreBackgroundTest() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Path() const { return (dir_ / "store.db").string(); }

  fs::path dir_;
  const std::string big_ = std::string(StoreDatabase::kBackgroundBytes + 1024, 'd');
};

TEST_F(StoreBackgroundTest, ALargeFrameCommitsOnAWorkerInOneTransaction) {
  {
    Settings s;
    s.Set("app.data_dir", dir_.string());
    Engine eng(s);
    auto& stores = eng.System<StoreSystem>();
    auto& db = static_cast<SqlitePlainStore&>(stores.plain()).database();
    stores.plain().SetString("SPEC_DATA", big_);
    stores.plain().SetInt("SPEC_VERSION", 7);
    stores.secure().SetString("rec", "small");
    eng.Step(0.02f);
    EXPECT_TRUE(db.committingInBackground());
    EXPECT_EQ(stores.plain().GetString("SPEC_DATA").size(), big_.size());  // reads never wait

    // A small frame after it goes out once the large one has landed: nothing is lost or reordered.
    stores.plain().SetInt("SPEC_VERSION", 8);
    eng.Step(0.02f);
    for (int i = 0; i < 3; ++i) eng.Step(0.02f);
    EXPECT_TRUE(stores.Save());
    EXPECT_FALSE(db.committingInBackground());
  }
  auto db = StoreDatabase::Open(Path());
  ASSERT_TRUE(db->Find(StoreDatabase::Table::Plain, "SPEC_DATA"));
  EXPECT_EQ(std::get<std::string>(*db->Find(StoreDatabase::Table::Plain, "SPEC_DATA")), big_);
  EXPECT_EQ(std::get<int32_t>(*db->Find(StoreDatabase::Table::Plain, "SPEC_VERSION")), 8);
  EXPECT_TRUE(db->Find(StoreDatabase::Table::Secure, "rec"));
}

TEST_F(StoreBackgroundTest, AFailedBackgroundWriteKeepsTheValuesForTheNextSave) {
  auto db = StoreDatabase::Open(Path());
  db->Put(StoreDatabase::Table::Plain, "small", StoreValue(int32_t{1}));
  ASSERT_TRUE(db->Commit());
  db->SetSizeLimit(64 * 1024);  // the large value cannot fit
  db->Put(StoreDatabase::Table::Plain, "SPEC_DATA", StoreValue(big_));
  db->Put(StoreDatabase::Table::Plain, "small", StoreValue(int32_t{2}));
  {
    LogCapture log;
    EXPECT_TRUE(db->CommitAtFrameEnd());  // handed to the worker
    EXPECT_FALSE(db->Commit());           // its failure is collected; the sync retry fails as well
    EXPECT_TRUE(db->HasPendingChanges());
    EXPECT_TRUE(log.Contains("failed"));
  }
  EXPECT_EQ(std::get<int32_t>(*db->Find(StoreDatabase::Table::Plain, "small")), 2);
  db->SetSizeLimit(0);
  EXPECT_TRUE(db->Commit());
  db.reset();
  auto again = StoreDatabase::Open(Path());
  EXPECT_EQ(std::get<std::string>(*again->Find(StoreDatabase::Table::Plain, "SPEC_DATA")), big_);
  EXPECT_EQ(std::get<int32_t>(*again->Find(StoreDatabase::Table::Plain, "small")), 2);
}

}  // namespace
