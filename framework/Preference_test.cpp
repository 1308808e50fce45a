/*
 * Checks Preference from both sides: values are written through it and read from the plain store,
 * or put into the store and read through it. This pins the key names, the stored types and the
 * number of saves, not just the round trip. The argument's type picks the overload, so the
 * literals in the calls matter.
 */
#include "framework/Preference.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/store/MemoryStore.h"
#include "testing/GameTest.h"

namespace {

class PreferenceTest : public kelvaris::testing::GameTest {};

TEST_F(PreferenceTest, KeysAreMemberNames) {
  EXPECT_EQ(Preference::LoadPreference(Pref::SPEC_VERSION, 0), 0);
  plain->SetInt("SPEC_VERSION", 12);
  EXPECT_EQ(Preference::LoadPreference(Pref::SPEC_VERSION, 0), 12);

  Preference::SavePreference(Pref::LAN_DATA, std::string("rows"));
  Preference::SavePreference(Pref::PATCH_NOTE, 10203);
  EXPECT_EQ(plain->GetString("LAN_DATA"), "rows");
  EXPECT_EQ(plain->GetInt("PATCH_NOTE"), 10203);
  // SPEC_VERSION, LAN_DATA and PATCH_NOTE: the saves added one key each and no helper entries.
  EXPECT_EQ(plain->values().size(), 3u);
}

TEST_F(PreferenceTest, BoolReadsTheIntAboveZero) {
  struct Case {
    const char* name;
    bool stored;
    int32_t value;
    bool defaultValue;
    bool expected;
  };
  // The defaults of the stored rows are the opposite of the expected result, so a read that
  // wrongly fell back to the default would fail.
  const Case cases[] = {
      {"2", true, 2, false, true},
      {"1", true, 1, false, true},
      {"0", true, 0, true, false},
      {"-1", true, -1, true, false},
      {"missing, true", false, 0, true, true},
      {"missing, false", false, 0, false, false},
  };
  for (const Case& c : cases) {
    // Without this the last stored row's value would still be there for the missing rows.
    plain->DeleteAll();
    if (c.stored) plain->SetInt("SPLASH_IDFA_CHECK", c.value);
    EXPECT_EQ(Preference::LoadPreference(Pref::SPLASH_IDFA_CHECK, c.defaultValue), c.expected) << c.name;
  }

  Preference::SavePreference(Pref::SPLASH_IDFA_CHECK, true);
  // The int default picks the int overload, which shows the raw number behind the bool.
  EXPECT_EQ(Preference::LoadPreference(Pref::SPLASH_IDFA_CHECK, 0), 1);
  Preference::SavePreference(Pref::SPLASH_IDFA_CHECK, false);
  EXPECT_EQ(Preference::LoadPreference(Pref::SPLASH_IDFA_CHECK, -5), 0);
}

TEST_F(PreferenceTest, TypedValuesAndDefaults) {
  EXPECT_EQ(Preference::LoadPreference(Pref::SOCIAL_ID, ""), "");
  EXPECT_EQ(Preference::LoadPreference(Pref::SOCIAL_ID, "none"), "none");
  EXPECT_EQ(Preference::LoadPreference(Pref::BGM_V, 1.0f), 1.0f);
  EXPECT_EQ(Preference::LoadPreference(Pref::LANGUAGE, 2), 2);

  Preference::SavePreference(Pref::SOCIAL_ID, "g123");  // a literal is a text, not a bool
  Preference::SavePreference(Pref::BGM_V, 0.25f);
  EXPECT_EQ(plain->GetString("SOCIAL_ID"), "g123");
  EXPECT_EQ(Preference::LoadPreference(Pref::SOCIAL_ID, ""), "g123");
  EXPECT_EQ(Preference::LoadPreference(Pref::BGM_V, 1.0f), 0.25f);
  // A value stored as another type reads as the default.
  EXPECT_EQ(Preference::LoadPreference(Pref::SOCIAL_ID, 7), 7);
}

TEST_F(PreferenceTest, EverySaveAndClearFlushes) {
  Preference::SavePreference(Pref::LANGUAGE, 3);
  // The count goes up by exactly one per call, so an overload that saved twice through another one
  // would be caught too.
  EXPECT_EQ(plain->saveCount(), 1);
  Preference::SavePreference(Pref::SPLASH_IDFA_CHECK, true);
  EXPECT_EQ(plain->saveCount(), 2);
  Preference::SavePreference(Pref::LAN_SAVE, "KR");
  EXPECT_EQ(plain->saveCount(), 3);
  Preference::SavePreference(Pref::SFX_V, 0.5f);
  EXPECT_EQ(plain->saveCount(), 4);
  EXPECT_FALSE(plain->HasUnsavedChanges());

  Preference::Clear();
  EXPECT_TRUE(plain->values().empty());
  EXPECT_EQ(plain->saveCount(), 5);
  // The default 1 differs from the 3 saved above, so a value that outlived Clear would show.
  EXPECT_EQ(Preference::LoadPreference(Pref::LANGUAGE, 1), 1);
}

}  // namespace
