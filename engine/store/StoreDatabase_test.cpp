// The stores' database file: damaged and foreign files, and a writer killed mid-frame.
#include "engine/store/StoreDatabase.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreSystem.h"
#include "testing/engine/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;
using kelvaris::testing::TempDir;

namespace {

constexpr auto kPlain = StoreDatabase::Table::Plain;
constexpr auto kSecure = StoreDatabase::Table::Secure;
// The killed writer and the engine that reopens its directory are both given this key, so the
// secure records can be read back after the crash.
constexpr const char* kKeyHex = "8f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0";

// A file that cannot be opened yields an empty string rather than an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed before the function returns.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Works through a connection of its own, around StoreDatabase, and creates the file if it is
// absent. A failed ASSERT leaves just this function, so a caller that must stop too has to check
// for it.
void RawSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A closed store file with some rows in it.
void MakeStore(const std::string& path, int rows) {
  auto db = StoreDatabase::Open(path);
  // Row 27, for example, holds 4000 times 'b' (27 % 26 = 1). Sixty rows make 240,000 bytes of
  // text, enough to spread over many pages.
  for (int i = 0; i < rows; ++i) db->Put(kPlain, "row" + std::to_string(i), std::string(4000, static_cast<char>('a' + i % 26)));
  ASSERT_TRUE(db->Commit());
}

// One way to spoil a file: make leaves it at path, and setAside tells whether Open is expected to
// move it away or to accept it as it is.
struct DamageCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  bool setAside;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFileTest, IsSetAsideAndAFreshStoreStarts) {
  TempDir dir;
  const std::string path = dir.file("store.db");
  // The makers use helpers with ASSERTs of their own, which would otherwise let this test run on
  // with a file that was never prepared.
  ASSERT_NO_FATAL_FAILURE(GetParam().make(path));
  // Read before Open, which may rename the file.
  const std::string original = ReadFile(path);

  LogCapture log;
  auto db = StoreDatabase::Open(path);
  ASSERT_TRUE(db->persistent());
  if (GetParam().setAside) {
    EXPECT_EQ(db->setAsidePath(), path + ".damaged-1");
    EXPECT_EQ(ReadFile(path + ".damaged-1"), original);  // kept as it was, for whoever wants to look
    EXPECT_TRUE(log.Contains("is damaged or not a store database"));
    EXPECT_TRUE(db->rows(kPlain).empty());
  } else {
    // The empty file lands here: SQLite takes a zero-length file for a new database, so there is
    // nothing to set aside or report.
    EXPECT_EQ(db->setAsidePath(), "");
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
  }
  db->Put(kPlain, "after", int32_t{1});
  db->Put(kSecure, "after", std::string("sealed"));
  ASSERT_TRUE(db->Commit());
  // Dropping the handle runs the destructor, so the checks below depend on what reached the file,
  // not on the in-memory image.
  db.reset();

  auto again = StoreDatabase::Open(path);
  EXPECT_EQ(again->setAsidePath(), "");
  ASSERT_NE(again->Find(kPlain, "after"), nullptr);
  EXPECT_EQ(std::get<int32_t>(*again->Find(kPlain, "after")), 1);
  EXPECT_NE(again->Find(kSecure, "after"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Store, DamagedFileTest,
    ::testing::Values(
        DamageCase{"RandomBytes",
                   [](const std::string& p) {
                     // The fixed seed gives the same bytes on each run.
                     std::mt19937 rng(42);
                     std::string bytes(8192, '\0');
                     for (auto& b : bytes) b = static_cast<char>(rng());
                     WriteFile(p, bytes);
                   },
                   true},
        DamageCase{"TextFile", [](const std::string& p) { WriteFile(p, "these are not the rows you are looking for\n"); },
                   true},
        DamageCase{"AnotherApplicationsDatabase",
                   [](const std::string& p) { RawSql(p, "CREATE TABLE players(id INTEGER); INSERT INTO players VALUES(1);"); },
                   true},
        DamageCase{"NewerLayout",
                   [](const std::string& p) {
                     MakeStore(p, 1);
                     // The file stays well-formed with its row intact; the changed user_version
                     // alone has to get it refused.
                     RawSql(p, "PRAGMA user_version=2;");
                   },
                   true},
        DamageCase{"TruncatedStore",
                   [](const std::string& p) {
                     MakeStore(p, 60);
                     // The first page, with SQLite's header, survives the cut, so the file still
                     // begins like a proper database.
                     fs::resize_file(p, fs::file_size(p) / 2);
                   },
                   true},
        DamageCase{"OverwrittenPages",
                   [](const std::string& p) {
                     MakeStore(p, 60);
                     std::string bytes = ReadFile(p);
                     // Overwrites bytes 4096 to 12287 and spares the first 4096, so the header
                     // still reads as SQLite's and the damage has to be noticed further in.
                     for (size_t i = 4096; i < 3 * 4096 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
                     WriteFile(p, bytes);
                   },
                   true},
        DamageCase{"EmptyFile", [](const std::string& p) { WriteFile(p, ""); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreDatabaseTest, DamageFoundWhileRunningSetsTheFileAsideAndRewritesEveryValue) {
  TempDir dir;
  const std::string path = dir.file("store.db");
  MakeStore(path, 60);
  LogCapture log;
  auto db = StoreDatabase::Open(path);
  db->Put(kSecure, "sealed", std::string("bytes"));
  ASSERT_TRUE(db->Commit());
  {
    // The pages past the schema are overwritten under the open connection ...
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // The junk runs from byte 12288 to the end, so the file keeps its length. The subtraction is
    // unsigned and needs a file longer than that, which the 60 rows of 4000 bytes ensure.
    const std::string junk(fs::file_size(path) - 3 * 4096, '\x5a');
    f.seekp(3 * 4096);
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  // A change committed by another connection makes SQLite drop the pages the first one has cached;
  // without it the open connection could go on using its good copies and miss the junk.
  RawSql(path, "PRAGMA user_version=1;");  // ... and another writer makes it read them again
  db->Put(kPlain, "zzz", int32_t{1});
  // One call both meets the damage and recovers: the old file is moved away and the fresh one is
  // filled from memory, so the caller sees success.
  EXPECT_TRUE(db->Commit());
  EXPECT_EQ(db->setAsidePath(), path + ".damaged-1");
  EXPECT_TRUE(log.Contains("malformed"));
  db.reset();
  auto again = StoreDatabase::Open(path);
  // The 60 original rows plus "zzz". Most were never staged in this session, so they are here
  // because the whole image was rewritten.
  EXPECT_EQ(again->rows(kPlain).size(), 61u);
  EXPECT_EQ(std::get<std::string>(*again->Find(kPlain, "row59")), std::string(4000, 'a' + 59 % 26));
  EXPECT_NE(again->Find(kSecure, "sealed"), nullptr);
}

TEST(StoreDatabaseTest, UnreadableRowsReadAsMissingAndTheRestLoads) {
  TempDir dir;
  const std::string path = dir.file("store.db");
  MakeStore(path, 2);
  // SQLite accepts these three rows but the loader must not: 4294967296 is 2^32 and does not fit
  // 32 bits, 9 is a type it does not know, and the last has no value.
  RawSql(path,
         "INSERT INTO plain VALUES('too-wide', 1, 4294967296);"
         "INSERT INTO plain VALUES('unknown-type', 9, 1);"
         "INSERT INTO plain VALUES('null', 3, NULL);");
  LogCapture log;
  auto db = StoreDatabase::Open(path);
  EXPECT_EQ(db->rows(kPlain).size(), 2u);
  EXPECT_TRUE(log.Contains("3 rows of plain"));
  // Rows that cannot be read are skipped and counted in one message; they do not condemn the file.
  EXPECT_EQ(db->setAsidePath(), "");
}

TEST(StoreDatabaseTest, FullDiskKeepsTheValuesAndTheNextSaveWritesThem) {
  TempDir dir;
  const std::string path = dir.file("store.db");
  auto db = StoreDatabase::Open(path);
  SqlitePlainStore plain(db);
  plain.SetString("small", "x");
  ASSERT_TRUE(plain.Save());
  // The file is already larger than one byte, so from here on it cannot grow, and the 300,000-byte
  // value below cannot fit without growth.
  db->SetSizeLimit(1);
  plain.SetString("big", std::string(300000, 'b'));
  plain.SetInt("n", 7);
  plain.DeleteKey("small");

  LogCapture log;
  EXPECT_FALSE(plain.Save());
  EXPECT_FALSE(plain.Save());
  // Two saves failed but one error is logged: the same failure repeated is not reported again.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("full"));
  EXPECT_TRUE(plain.HasUnsavedChanges());
  EXPECT_EQ(plain.GetInt("n"), 7);
  // Nothing of the failed save reached the file: the frame's writes land together or not at all.
  {
    // A second connection sees what is committed. "small" is still there and "n" is missing,
    // though both changes were tiny, because they shared the transaction that failed.
    auto peek = StoreDatabase::Open(path);
    EXPECT_NE(peek->Find(kPlain, "small"), nullptr);
    EXPECT_EQ(peek->Find(kPlain, "n"), nullptr);
  }

  db->SetSizeLimit(0);
  // Nothing is set again in between; the save succeeds from what stayed staged, the deletion
  // included.
  EXPECT_TRUE(plain.Save());
  EXPECT_FALSE(plain.HasUnsavedChanges());
  auto reopened = StoreDatabase::Open(path);
  EXPECT_EQ(reopened->Find(kPlain, "small"), nullptr);
  EXPECT_EQ(std::get<std::string>(*reopened->Find(kPlain, "big")).size(), 300000u);
  EXPECT_EQ(std::get<int32_t>(*reopened->Find(kPlain, "n")), 7);
}

TEST(StoreDatabaseTest, UnopenableFileKeepsValuesInMemoryUntilItCanBeOpened) {
  TempDir dir;
  const std::string path = dir.file("missing-dir/store.db");  // its directory does not exist yet
  LogCapture log;
  auto db = StoreDatabase::Open(path);
  EXPECT_FALSE(db->persistent());
  EXPECT_TRUE(log.Contains("cannot open"));
  db->Put(kPlain, "kept", int32_t{3});
  EXPECT_FALSE(db->Commit());
  EXPECT_EQ(std::get<int32_t>(*db->Find(kPlain, "kept")), 3);

  fs::create_directories(dir.file("missing-dir"));
  MakeStore(path, 1);  // meanwhile another run left a row there
  // This commit retries the open, loads the row found there and writes the staged one.
  EXPECT_TRUE(db->Commit());
  EXPECT_TRUE(db->persistent());
  // "row0" from the file and "kept" from memory.
  EXPECT_EQ(db->rows(kPlain).size(), 2u);  // the file's row is merged in, the memory write kept
  db.reset();
  EXPECT_EQ(StoreDatabase::Open(path)->rows(kPlain).size(), 2u);
}

// ---- A writer killed mid-frame: every frame it committed is there, whole, and the store works.

std::string FrameBlob(int frame) {
  std::string s(64 * 1024, static_cast<char>('A' + frame % 26));
  // "frame " and six digits fill exactly the 12 bytes replaced, so the length stays 65,536. Frame
  // 27 gives "frame 100027" followed by 'B's; the number tells it from frame 1, which has the same
  // letter.
  s.replace(0, 12, "frame " + std::to_string(100000 + frame));
  return s;
}

constexpr int kMaxFrames = 3000;  // the child stops by itself should the kill never come
constexpr int kKillAfter = 40;    // committed frames the parent waits for

// Runs in the forked child and leaves through _exit, so the child neither returns into the test
// runner nor runs exit handlers inherited from the parent. SIGPIPE's default action ends it should
// the parent's read end vanish.
[[noreturn]] void RunWriter(const std::string& dir, int reportFd) {
  ::signal(SIGPIPE, SIG_DFL);
  Settings s;
  s.Set("app.data_dir", dir);
  s.Set("store.secure_key", kKeyHex);
  {
    Engine eng(s);
    auto& stores = eng.System<StoreSystem>();
    for (int32_t frame = 1; frame <= kMaxFrames; ++frame) {
      stores.plain().SetInt("frame", frame);
      stores.plain().SetInt("f" + std::to_string(frame), frame);
      // The keys rotate, four for blobs and three for records, so the file holds the values of the
      // last few frames while old ones are overwritten. A frame stages about 64 KB, below
      // kBackgroundBytes, so its commit is not handed to the worker.
      stores.plain().SetString("blob" + std::to_string(frame % 4), FrameBlob(frame));
      stores.secure().SetString("rec" + std::to_string(frame % 3), "record of frame " + std::to_string(frame));
      eng.Step(0.02f);  // commits at the frame's end
      // Reported after Step has returned, so a number the parent reads stands for a frame already
      // committed.
      if (::write(reportFd, &frame, sizeof frame) != sizeof frame) break;
    }
  }
  ::_exit(0);
}

TEST(StoreCrashTest, KilledWriterLosesNoCommittedFrame) {
  TempDir dir;
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // The child drops its copy of the read end; while it held one, its writes would not fail after
  // the parent had gone.
  if (pid == 0) {
    ::close(fds[0]);
    RunWriter(dir.path(), fds[1]);
  }
  ::close(fds[1]);
  int32_t reported = 0;
  // The parent has closed its write end, so a child that dies early ends this loop with
  // end-of-file instead of leaving it blocked.
  for (int32_t frame = 0; reported < kKillAfter && ::read(fds[0], &frame, sizeof frame) == sizeof frame;) {
    reported = frame;
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(fds[0]);
  ASSERT_EQ(reported, kKillAfter);
  // Proves the kill ended the writer, not its own exit after kMaxFrames.
  ASSERT_TRUE(WIFSIGNALED(status));

  LogCapture log;
  Settings s;
  s.Set("app.data_dir", dir.path());
  s.Set("store.secure_key", kKeyHex);
  Engine eng(s);
  auto& stores = eng.System<StoreSystem>();
  PlainStore& plain = stores.plain();
  SecureStore& secure = stores.secure();
  // Reopening after a kill must count as normal: leftovers of the interrupted writer may not be
  // reported as damage.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);

  const int32_t last = plain.GetInt("frame");
  EXPECT_GE(last, reported);  // the writer may have committed more frames than it got to report
  // The default of -1 tells a missing key from a stored number.
  for (int32_t f = 1; f <= last; ++f) ASSERT_EQ(plain.GetInt("f" + std::to_string(f), -1), f) << f;
  // "frame" and its "f" key are written in one frame, so a key beyond the last counter would mean
  // a partly landed frame.
  EXPECT_FALSE(plain.HasKey("f" + std::to_string(last + 1)));
  // Every value of the last committed frame is that frame's: no frame landed in part.
  for (int32_t f = last - 3; f <= last; ++f) {
    // With last = 41, frames 38 to 41 are in blob2, blob3, blob0 and blob1, so the four keys are
    // all covered. last is at least 40 here, so f stays positive.
    EXPECT_EQ(plain.GetString("blob" + std::to_string(f % 4)), FrameBlob(f)) << f;
  }
  for (int32_t f = last - 2; f <= last; ++f) {
    EXPECT_EQ(secure.GetString("rec" + std::to_string(f % 3)), "record of frame " + std::to_string(f)) << f;
  }

  // The recovered store must also accept new writes in both tables.
  plain.SetInt("frame", last + 1);
  secure.SetString("after", "crash");
  EXPECT_TRUE(stores.Save());
}

}  // namespace
