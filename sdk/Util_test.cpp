// The SDK utilities: settings records by name, keys kept out of the log, the launch counter, rounding.
#include "sdk/Util.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "testing/GameTest.h"

namespace {

using Zandrel::AssetFields;
using Zandrel::Util;

// LoadAsset needs a default-constructible type with Load(const AssetFields&), which this provides.
// count starts at -1, so the 7 expected below can only come from the fallback passed to Int.
struct Sample {
  std::string name;
  int32_t count = -1;
  std::string key;
  void Load(const AssetFields& f) {
    name = f.String("_name");
    count = f.Int("_count", 7);
    key = f.Key("_key");
  }
};

class UtilTest : public kelvaris::testing::GameTest {
 protected:
  UtilTest()
      : GameTest({.settings = [](engine::Settings& s) {
          // Three shapes of record: Sample lacks _count, Other is a number instead of an object,
          // and the _count of Huge is above the 32-bit maximum of 2147483647.
          s.Set("sdk", nlohmann::json::parse(R"({"Sample":{"_name":"n","_key":"k-7f3a9c"},"Other":3,
                                                  "Huge":{"_count":9000000000}})"));
        }}) {}
};

TEST_F(UtilTest, ASettingsRecordIsFilledByItsFieldNamesOrIsNull) {
  auto sample = Util::LoadAsset<Sample>("Sample");
  ASSERT_TRUE(sample);
  EXPECT_EQ(sample->name, "n");
  EXPECT_EQ(sample->count, 7);  // absent field: its fallback
  EXPECT_EQ(sample->key, "k-7f3a9c");

  EXPECT_FALSE(Util::LoadAsset<Sample>("Missing"));
  EXPECT_FALSE(Util::LoadAsset<Sample>("Missing"));
  EXPECT_EQ(log.Count("sdk.Missing is missing"), 1);  // once per name
  EXPECT_FALSE(Util::LoadAsset<Sample>("Other"));    // not an object

  // An out-of-range number must give the fallback, not its low 32 bits, which would be 410065408
  // for 9000000000.
  auto huge = Util::LoadAsset<Sample>("Huge");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->count, 7);
  EXPECT_TRUE(log.Contains("sdk.Huge._count is out of range"));
}

TEST_F(UtilTest, AKeyReadThroughTheHelperNeverReachesALogLine) {
  // The read has to come before the log calls, because ReadKey is what registers the text for
  // redaction.
  const std::string key = Util::ReadKey("Sample", "_key");
  ASSERT_EQ(key, "k-7f3a9c");
  Debug::Log("the key is " + key);
  // The key stands twice in one line, so replacing just the first occurrence would fail the scan
  // below.
  Debug::LogError(key + "/" + key);
  for (const auto& e : log.entries()) EXPECT_EQ(e.text.find(key), std::string::npos) << e.text;
  EXPECT_TRUE(log.Contains("the key is [redacted]"));
  EXPECT_EQ(Util::ReadKey("Sample", "_absent"), "");
}

TEST_F(UtilTest, TheLaunchCounterAddsOneToTheStoredCountAndFlushes) {
  // Plays the part of a count left by earlier runs: 4 in the store becomes 5, both in the store
  // and in the run's own counter.
  plain->SetInt("app_launch_count", 4);
  plain->Save();
  Util::IncreaseAppLaunchCount();
  EXPECT_EQ(Util::GetAppLaunchCount(), 5);
  EXPECT_EQ(plain->GetInt("app_launch_count"), 5);
  EXPECT_FALSE(plain->HasUnsavedChanges());
  Util::CleastAppLaunchCount();
  // The default of -1 tells a stored 0 from a key that was removed.
  EXPECT_EQ(plain->GetInt("app_launch_count", -1), 0);
  EXPECT_FALSE(plain->HasUnsavedChanges());
}

TEST(UtilNumbers, RoundingIsDecimalWithHalvesAwayFromZero) {
  struct Case {
    float value;
    int32_t toInt;
  };
  // Rounding halves to even would give 2 for 2.5, and rounding them upward would give -2 for -2.5;
  // these cases rule out both.
  for (Case c : {Case{2.5f, 3}, {-2.5f, -3}, {0.5f, 1}, {1.49f, 1}, {-0.4f, 0}, {3.5f, 4}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Util::RoundToInt(c.value), c.toInt);
  }
  EXPECT_FLOAT_EQ(Util::Round(1.005f, 2), 1.01f);  // the float's 7 digits hold 1.005
  EXPECT_FLOAT_EQ(Util::Round(-2.345f, 2), -2.35f);
  EXPECT_EQ(Util::ToInt(-2.9f), -2);
  EXPECT_EQ(Util::ToInt(2.9f), 2);
}

TEST(UtilNumbers, ColourTagAndSafeRange) {
  // The blue channel shows the rounding: 0.5 * 255 = 127.5, written as 80 (128).
  EXPECT_EQ(Util::WithColorTag("hi", engine::Color(1, 0, 0.5f, 1)), "<color=#FF0080FF>hi</color>");
  const std::vector<int> three{1, 2, 3};
  const std::vector<int>* none = nullptr;
  EXPECT_FALSE(Util::IsSafeRange(none, 0));
  EXPECT_FALSE(Util::IsSafeRange(&three, -1));
  EXPECT_TRUE(Util::IsSafeRange(&three, 0));
  EXPECT_TRUE(Util::IsSafeRange(&three, 2));
  EXPECT_FALSE(Util::IsSafeRange(&three, 3));
}

}  // namespace
