// The object value format and the failure values, through both wrappers.
#include "framework/PrefsWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/player/MNData.h"
#include "data/player/UserItemData.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/serial/Base64.h"
#include "engine/serial/nrbf/Nrbf.h"
#include "engine/store/MemoryStore.h"
#include "framework/LocalPrefsEx.h"
#include "framework/SecurePrefsEx.h"
#include "testing/engine/TempDir.h"
#include "testing/GameTest.h"

namespace probe {

// Covers a 32-bit and a 64-bit number, a text and a list in one record; the defaulted comparison
// lets a test check the whole round trip at once.
struct Saved {
  int32_t level = 0;
  int64_t gold = 0;
  std::string name;
  std::vector<int32_t> heroes;
  bool operator==(const Saved&) const = default;
  KELVARIS_SERIAL(Saved, KELVARIS_FIELD(level), KELVARIS_FIELD(gold), KELVARIS_FIELD(name), KELVARIS_FIELD(heroes))
};

// Its one text field serves as adjustable filler, with which OfStreamLength steers the stream's
// size.
struct Padded {
  int32_t level = 0;
  std::string name;
  bool operator==(const Padded&) const = default;
  KELVARIS_SERIAL(Padded, KELVARIS_FIELD(level), KELVARIS_FIELD(name))
};

// Shares the field level with Saved but has another class name, so reading it as Saved must fail
// on the class and not on the fields.
struct Other {
  int32_t level = 0;
  KELVARIS_SERIAL(Other, KELVARIS_FIELD(level))
};

}  // namespace probe

namespace {

using engine::Base64;
using engine::LogCapture;
using engine::LogLevel;
using probe::Other;
using probe::Padded;
using probe::Saved;
namespace nrbf = engine::serial::nrbf;

// A wrapper with the memory store behind it.
template <class W>
struct Bound;
// Each specialisation pairs a wrapper with the memory store it writes to, so a test can look at
// the raw text behind the wrapper it is running with.
template <>
struct Bound<LocalPrefsEx> {
  using Wrapper = LocalPrefsEx;
  static auto& Raw(engine::MemoryPlainStore& p, engine::MemorySecureStore&) { return p; }
};
template <>
struct Bound<SecurePrefsEx> {
  using Wrapper = SecurePrefsEx;
  static auto& Raw(engine::MemoryPlainStore&, engine::MemorySecureStore& s) { return s; }
};

// The tests of this fixture run once per wrapper. The base class depends on B, so they have to
// write this->raw() for the name to be found.
template <class B>
class PrefsWrapperTest : public kelvaris::testing::GameTest {
 protected:
  using W = typename B::Wrapper;
  auto& raw() { return B::Raw(*plain, *secure); }

};

using Wrappers = ::testing::Types<Bound<LocalPrefsEx>, Bound<SecurePrefsEx>>;
TYPED_TEST_SUITE(PrefsWrapperTest, Wrappers);

// A record whose stream is exactly `length` bytes long.
Padded OfStreamLength(size_t length) {
  // Grows the name one character at a time and serialises again after each step. The length prefix
  // of a text takes a second byte from 128 bytes on, so the stream grows by two there and that one
  // size is skipped; the caller therefore asserts the length it got.
  Padded p{3, ""};
  while (nrbf::Write(p).size() < length) p.name += 'n';
  return p;
}

TYPED_TEST(PrefsWrapperTest, StoredTextIsTheWholeBufferWithAZeroTail) {
  using W = typename TestFixture::W;
  struct Case {
    size_t stream;
    size_t buffer;
    size_t text;
  };
  // The rows sit on both sides of a growth step: 256 bytes still fit the first buffer, 257 need
  // the next. The text is 4 characters for every 3 bytes begun: 512 bytes make 171 groups, so 684
  // characters. A stream of 600 takes the buffer from 256 over 512 to 1024.
  const Case cases[] = {{150, 256, 344}, {256, 256, 344}, {257, 512, 684}, {300, 512, 684}, {600, 1024, 1368}};
  for (const Case& c : cases) {
    const Padded record = OfStreamLength(c.stream);
    const std::vector<uint8_t> stream = nrbf::Write(record);
    ASSERT_EQ(stream.size(), c.stream);

    W::setClass("REC", record);
    const std::string text = this->raw().GetString("REC");
    EXPECT_EQ(text.size(), c.text) << c.stream;
    auto bytes = Base64::Decode(text);
    ASSERT_TRUE(bytes) << c.stream;
    ASSERT_EQ(bytes->size(), c.buffer);
    EXPECT_TRUE(std::equal(stream.begin(), stream.end(), bytes->begin())) << c.stream;
    // Empty for the 256-byte stream, which fills its buffer exactly; the check then holds
    // trivially.
    const auto tail = std::span(*bytes).subspan(c.stream);
    EXPECT_TRUE(std::all_of(tail.begin(), tail.end(), [](uint8_t b) { return b == 0; })) << c.stream;

    auto back = W::template getClass<Padded>("REC");
    ASSERT_TRUE(back) << c.stream;
    EXPECT_EQ(*back, record);
  }
}

TYPED_TEST(PrefsWrapperTest, UnreadableValuesAreLoggedNullsAndTheCallerGoesOn) {
  using W = typename TestFixture::W;
  const std::vector<uint8_t> stream = nrbf::Write(Saved{1, 2, "three", {4}});
  // Cut before encoding, not after: the text stays valid Base64, so the failure has to come from
  // the stream reader.
  const std::string truncated = Base64::Encode(std::span(stream).first(stream.size() / 2));
  const std::string foreign = Base64::Encode(nrbf::Write(Other{5}));
  // A stored null is a complete stream whose root is null. It differs from a missing key, so
  // getClass must not answer the default for it.
  const std::string null = Base64::Encode(nrbf::Write(std::shared_ptr<Saved>()));
  struct Case {
    const char* name;
    bool stored;
    std::string text;
    bool logged;  // getClass, getList
    bool loggedStrToObject;
    bool missing;  // getClass(key, d) answers d
  };
  // Only the foreign class has different values in the two log columns: StrToObject stays silent
  // about a wrong type but still logs text or streams that cannot be read.
  const Case cases[] = {
      {"missing", false, "", false, false, true},
      {"empty", true, "", false, false, true},
      {"null object", true, null, false, false, false},
      {"another class", true, foreign, true, false, false},
      {"not Base64", true, "not base64!", true, true, false},
      {"not a stream", true, "AAAAAAAA", true, true, false},
      {"truncated stream", true, truncated, true, true, false},
  };
  const auto fallback = std::make_shared<Saved>(Saved{9, 9, "default", {}});
  for (const Case& c : cases) {
    this->raw().DeleteAll();
    if (c.stored) this->raw().SetString("REC", c.text);
    LogCapture log;
    EXPECT_EQ(W::template getClass<Saved>("REC"), nullptr) << c.name;
    EXPECT_EQ(log.CountLevel(LogLevel::Error), c.logged ? 1 : 0) << c.name;
    EXPECT_EQ(log.Contains("\"REC\""), c.logged) << c.name;
    log.Clear();
    // Shared pointers compare by address, so this asks for the very default object that was passed
    // in, not an equal copy.
    EXPECT_EQ(W::template getClass<Saved>("REC", fallback), c.missing ? fallback : nullptr) << c.name;
    log.Clear();
    EXPECT_EQ(W::template StrToObject<Saved>("REC"), nullptr) << c.name;
    EXPECT_EQ(log.CountLevel(LogLevel::Error), c.loggedStrToObject ? 1 : 0) << c.name;
    // None of the rows holds a list, so each one must give no value, whether the cause is a
    // missing key, a null or a failed read.
    EXPECT_FALSE(W::template getList<int32_t>("REC").has_value()) << c.name;
  }
}

TYPED_TEST(PrefsWrapperTest, ListsAndObjectTextsReplaceTheOldValue) {
  using W = typename TestFixture::W;
  using Kind = engine::StoreWrite::Kind;
  W::setList("LIST", std::vector<int32_t>{3, 1, 2});
  auto list = W::template getList<int32_t>("LIST");
  ASSERT_TRUE(list);
  EXPECT_EQ(*list, (std::vector<int32_t>{3, 1, 2}));

  this->raw().ClearWrites();
  // An empty list on purpose: it is still stored as a full text, so the read below gives a list
  // without elements and not a missing one.
  const std::string text = W::ObjectToStr("LIST", std::vector<int32_t>{});
  // The key already holds the first list, so Replace deletes it before setting the new text. With
  // a new key there would be just the Set.
  ASSERT_EQ(this->raw().writes().size(), 2u);
  EXPECT_EQ(this->raw().writes()[0].kind, Kind::Delete);
  EXPECT_EQ(this->raw().writes()[1].kind, Kind::Set);
  EXPECT_EQ(this->raw().GetString("LIST"), text);
  EXPECT_EQ(W::template getList<int32_t>("LIST"), std::vector<int32_t>{});

  // setClass simply overwrites.
  this->raw().ClearWrites();
  W::setClass("REC", Saved{1, 1, "a", {}});
  W::setClass("REC", Saved{2, 2, "b", {}});
  // One write per call, although the second finds the key taken: no delete comes before it.
  EXPECT_EQ(this->raw().writes().size(), 2u);
  EXPECT_EQ(W::template getClass<Saved>("REC")->level, 2);
}

TYPED_TEST(PrefsWrapperTest, DictionariesRoundTripAndNeverReadAsNull) {
  using W = typename TestFixture::W;
  // The empty key and the negative number are ordinary entries and have to survive the round trip.
  const std::map<std::string, int32_t> counts{{"AUTO", 1}, {"BOSS_EQ_STAGE", 3}, {"", -7}};
  W::setDic("DIC", counts);
  auto bytes = Base64::Decode(this->raw().GetString("DIC"));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size() % 256, 0u) << "the whole buffer, as every object value";
  EXPECT_EQ((W::template getDic<std::string, int32_t>("DIC")), counts);

  // Record values, shared where the map shares them; an emptied map reads back empty.
  auto shared = std::make_shared<Saved>(Saved{2, 30, "two", {7, 8}});
  // Two keys point to the same record and one to null. Comparing the pointers after reading shows
  // that the record was restored once and shared, not copied for each key.
  const std::map<int32_t, std::shared_ptr<Saved>> records{{5, shared}, {9, shared}, {11, nullptr}};
  W::setDic("RECS", records);
  auto back = W::template getDic<int32_t, std::shared_ptr<Saved>>("RECS");
  ASSERT_EQ(back.size(), 3u);
  ASSERT_TRUE(back[5]);
  EXPECT_EQ(*back[5], *shared);
  EXPECT_EQ(back[5], back[9]) << "one object stays one object";
  EXPECT_EQ(back[11], nullptr);
  W::setDic("RECS", std::map<int32_t, std::shared_ptr<Saved>>{});
  EXPECT_TRUE((W::template getDic<int32_t, std::shared_ptr<Saved>>("RECS").empty()));

  // Missing, empty, another class, other key or value types: an empty map; only the unreadable ones log.
  this->raw().SetString("EMPTY", "");
  W::setClass("REC", Saved{1, 1, "a", {}});
  struct Case {
    const char* key;
    bool logged;
  } cases[] = {{"NONE", false}, {"EMPTY", false}, {"REC", true}};
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_TRUE((W::template getDic<std::string, int32_t>(c.key).empty())) << c.key;
    EXPECT_EQ(log.CountLevel(LogLevel::Error), c.logged ? 1 : 0) << c.key;
  }
  LogCapture log;
  EXPECT_TRUE((W::template getDic<int32_t, int32_t>("DIC").empty())) << "string keys are no int keys";
  EXPECT_TRUE((W::template getDic<std::string, std::string>("DIC").empty())) << "int values are no texts";
  // Both mismatched reads count, one for the key type and one for the value type. The read after
  // this line logs as well, so it has to stay behind the count.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
  EXPECT_FALSE(W::template getClass<Saved>("DIC")) << "a dictionary is no record";
}

TYPED_TEST(PrefsWrapperTest, SecondInitChangesNothing) {
  using W = typename TestFixture::W;
  W::setString("KEEP", "kept");
  this->raw().ClearWrites();
  W::init();
  W::init();
  // The flag is static and lasts for the whole process, so an earlier test may already have set
  // it; the test therefore claims nothing about its state before the calls.
  EXPECT_TRUE(W::initialized());
  EXPECT_TRUE(this->raw().writes().empty());
  EXPECT_EQ(W::getString("KEEP"), "kept");
  // The version is static too: this holds only as long as nothing in the same process has called
  // setPrefVersion with another value.
  EXPECT_EQ(W::getPrefVersion(), "0.0.10");
}

TEST(PrefsKeySpacesTest, EachWrapperSeesOnlyItsOwnStore) {
  kelvaris::testing::GameFixture game;
  auto plain = game.plain();
  auto secure = game.secure();

  LocalPrefsEx::setInt("K", 1);
  LocalPrefsEx::setString("T", "plain");
  SecurePrefsEx::setClass("SS_USER_DATA1234", Saved{7, 0, "secure", {}});
  // The default -1 differs from the stored 1, so a read that reached the other store would show.
  EXPECT_EQ(SecurePrefsEx::getInt("K", -1), -1);
  EXPECT_EQ(SecurePrefsEx::getString("T"), "");
  EXPECT_EQ(LocalPrefsEx::getClass<Saved>("SS_USER_DATA1234"), nullptr);
  ASSERT_TRUE(SecurePrefsEx::getClass<Saved>("SS_USER_DATA1234"));
  EXPECT_EQ(SecurePrefsEx::getClass<Saved>("SS_USER_DATA1234")->name, "secure");
  // K and T in one store and the single record in the other: nothing was written to both.
  EXPECT_EQ(plain->values().size(), 2u);
  EXPECT_EQ(secure->values().size(), 1u);
}

// The stored text of a mid-game player's item record (250 items), byte for byte as the save path has
// always made it: a faster writer or encoder must not change one character. Set
// KELVARIS_WRITE_SERIAL_CORPUS=1 to rewrite it after a deliberate change of the format.
TEST(PrefsStoredFormTest, MidGameItemRecordKeepsItsStoredText) {
  kelvaris::testing::GameFixture game({.player = kelvaris::testing::GameFixture::Player::MidGame, .offline = true});
  UserItemData record;
  game.data()->UserItemData().Export(record);
  // A fixed time keeps the text the same on every run; .25 has an exact binary form, so the
  // comparison at the end can be exact.
  record.lastSaveTime = 1735689600.25;
  SecurePrefsEx::setClass("SS_USER_ITEM_DATA4321", record);
  const std::string text = game.secure()->GetString("SS_USER_ITEM_DATA4321");

  const auto path = std::filesystem::path(KELVARIS_SOURCE_DIR) / "framework/testdata/midgame_item_record.txt";
  // Only the presence of the variable counts: setting it to 0 rewrites the file as well. The
  // comparison below then reads back what was just written, so such a run cannot show a change of
  // the format.
  if (std::getenv("KELVARIS_WRITE_SERIAL_CORPUS") != nullptr) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is opened for reading.
    std::ofstream(path, std::ios::binary) << text;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string pinned{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that cannot be opened also reads as empty, so this stops the test with the path instead
  // of reporting a difference at character 0.
  ASSERT_FALSE(pinned.empty()) << path;
  EXPECT_EQ(text.size(), pinned.size());
  // Given both ends, mismatch stops at the shorter text. Only when both iterators are at their
  // ends are the texts equal; otherwise one may be just a prefix of the other.
  const auto diff = std::mismatch(text.begin(), text.end(), pinned.begin(), pinned.end());
  EXPECT_TRUE(diff.first == text.end() && diff.second == pinned.end())
      << "first difference at character " << (diff.first - text.begin());
  auto back = SecurePrefsEx::getClass<UserItemData>("SS_USER_ITEM_DATA4321");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->_itemType3.size(), record._itemType3.size());
  EXPECT_EQ(back->lastSaveTime, record.lastSaveTime);
}

// Through the device stores, with the secure store's key from the settings: a record survives a restart.
TEST(PrefsDeviceStoreTest, RecordSurvivesARestart) {
  // Declared before the engines, so the directory outlives both of them.
  kelvaris::testing::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  engine::Settings settings;
  settings.Set("app.data_dir", dir.path());
  settings.Set("store.secure_key", "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
  // 4000000000 is above the 32-bit limit of 2147483647, so the gold would come back changed if it
  // were narrowed on the way.
  const Saved record{12, 4000000000, "nick", {0, 2}};
  {
    engine::Engine eng(settings);
    SecurePrefsEx::setClass("SS_USER_DATA1", record);
    // The write is only staged until the frame ends, so one step is run before the engine goes
    // away.
    eng.Step(0.02f);  // the frame-end commit
  }
  {
    // The first engine is gone by the end of its block, so this one has to get the record from the
    // directory; it uses the same settings, since the key must match as well.
    engine::Engine eng(settings);
    auto back = SecurePrefsEx::getClass<Saved>("SS_USER_DATA1");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);
  }
}

}  // namespace
