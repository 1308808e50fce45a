/*
 * Checks the skeleton parser on inline JSON, the library's cache and name rules, and then the real
 * skeleton files in the content folder. The parser tests call SkeletonData::Parse directly, while
 * the library tests build an Engine whose settings point at the content folder. The last test ties
 * the lists of names below to the files on disk in both directions, so adding or removing a
 * skeleton file means changing those lists too.
 */
#include "engine/anim/SkeletonData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// The macro must be defined as a string when this file is compiled.
const std::string kContent = std::string(KELVARIS_SOURCE_DIR) + "/content";

// The library asks for "content.dir" whenever it builds a path, so this one setting redirects its
// file reads.
Settings ContentSettings(const std::string& dir) {
  Settings s;
  s.Set("content.dir", dir);
  return s;
}

// The events are written out of order, at 0.9, 0.4 and 0.4, so the expected result needs both the
// sort and its stability: Attack_Start and Sound keep their order and AniEnd_Attack moves to the
// end.
TEST(SkeletonDataTest, ParsesSkinsAnimationsAndEventsByTime) {
  std::string error;
  auto data = SkeletonData::Parse("orc", R"({
    "skins": ["01", "02"],
    "animations": [
      {"name": "Attack", "duration": 1, "loop": true,
       "events": [{"name": "AniEnd_Attack", "time": 0.9}, {"name": "Attack_Start", "time": 0.4, "int": 3,
                   "float": 1.5, "string": "x"}, {"name": "Sound", "time": 0.4}]},
      {"name": "Death", "duration": 0.8}
    ]})",
                                  &error);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->name(), "orc");
  EXPECT_EQ(data->skins(), (std::vector<std::string>{"01", "02"}));
  EXPECT_EQ(data->defaultSkin(), "01");
  const AnimationData* attack = data->FindAnimation("Attack");
  ASSERT_TRUE(attack);
  EXPECT_TRUE(attack->loop);
  ASSERT_EQ(attack->events.size(), 3u);
  EXPECT_EQ(attack->events[0].name, "Attack_Start");  // sorted by time, ties in file order
  EXPECT_EQ(attack->events[0].intValue, 3);
  EXPECT_EQ(attack->events[0].floatValue, 1.5f);
  EXPECT_EQ(attack->events[0].stringValue, "x");
  EXPECT_EQ(attack->events[1].name, "Sound");
  EXPECT_EQ(attack->events[2].name, "AniEnd_Attack");
  // Death has no "loop" key, so this checks the default.
  EXPECT_FALSE(data->FindAnimation("Death")->loop);
  EXPECT_EQ(data->FindAnimation("Idle"), nullptr);

  // The smallest accepted file: an empty animation list and no skins key, which gives the one skin
  // "default".
  auto bare = SkeletonData::Parse("fx", R"({"animations": []})", &error);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->skins(), (std::vector<std::string>{"default"}));
}

TEST(SkeletonDataTest, MalformedFilesAreFailures) {
  struct Case {
    const char* name;
    const char* json;
  };
  // Each case breaks one rule and is otherwise well formed, so that a failure points at a single
  // check. A new rule in the parser needs a line here.
  for (const Case& c : {
           Case{"not json", "{"},
           Case{"not an object", "[]"},
           Case{"no animations", R"({"skins": []})"},
           Case{"skins not a list", R"({"skins": "01", "animations": []})"},
           Case{"skin not a text", R"({"skins": [1], "animations": []})"},
           Case{"skin twice", R"({"skins": ["01", "01"], "animations": []})"},
           Case{"animation without name", R"({"animations": [{"duration": 1}]})"},
           Case{"negative duration", R"({"animations": [{"name": "A", "duration": -1}]})"},
           Case{"duration not a number", R"({"animations": [{"name": "A", "duration": "1"}]})"},
           Case{"huge duration", R"({"animations": [{"name": "A", "duration": 1e300}]})"},
           Case{"loop not a flag", R"({"animations": [{"name": "A", "duration": 1, "loop": 1}]})"},
           Case{"animation twice", R"({"animations": [{"name": "A", "duration": 1}, {"name": "A", "duration": 2}]})"},
           Case{"event after the end",
                R"({"animations": [{"name": "A", "duration": 1, "events": [{"name": "E", "time": 1.5}]}]})"},
           Case{"event before the start",
                R"({"animations": [{"name": "A", "duration": 1, "events": [{"name": "E", "time": -0.1}]}]})"},
           Case{"event without time", R"({"animations": [{"name": "A", "duration": 1, "events": [{"name": "E"}]}]})"},
           Case{"event int out of range",
                R"({"animations": [{"name": "A", "duration": 1, "events": [{"name": "E", "time": 0, "int": 9999999999}]}]})"},
       }) {
    // Fresh for each case, so a message left by an earlier one cannot satisfy the check below.
    std::string error;
    EXPECT_EQ(SkeletonData::Parse("x", c.json, &error), nullptr) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(SkeletonLibraryTest, LoadsFromTheContentFolderOnce) {
  Engine eng(ContentSettings(kContent));
  auto& library = eng.System<SkeletonLibrary>();
  EXPECT_EQ(library.directory(), kContent + "/skeletons");
  auto orc = library.Get("Orc");
  ASSERT_TRUE(orc);
  // The same pointer again shows that the second call was answered from the cache and did not
  // parse the file anew.
  EXPECT_EQ(library.Get("Orc"), orc);
  LogCapture capture;
  EXPECT_EQ(library.Get("NoSuchMonster"), nullptr);
  EXPECT_EQ(library.Get("NoSuchMonster"), nullptr);
  // This path would lead back to the existing Orc file, so the null result comes from the name
  // check and not from a missing file.
  EXPECT_EQ(library.Get("../skeletons/Orc"), nullptr);
  EXPECT_EQ(library.Get(""), nullptr);
  // Four calls but three names: the second request for NoSuchMonster finds the cached failure and
  // logs nothing.
  EXPECT_EQ(capture.CountLevel(LogLevel::Error), 3);  // once per name

  // No file is involved: Add stores the data under its own name, and Get must hand back the very
  // same object.
  auto made = std::make_shared<SkeletonData>("made", std::vector<std::string>{}, std::vector<AnimationData>{});
  library.Add(made);
  EXPECT_EQ(library.Get("made"), made);

  auto* s = SceneObject::Create("hero")->AddComponent<SkeletonAnimation>();
  EXPECT_FALSE(s->SetSkeletonData("NoSuchMonster"));
  ASSERT_TRUE(s->SetSkeletonData("hero_0"));
  // Must be set before Initialize, which is where the starting skin is chosen.
  s->initialSkinName = "03";
  ASSERT_TRUE(s->Initialize());
  EXPECT_EQ(s->skin(), "03");
  // Playback needs the built state, so this call would give null before Initialize.
  EXPECT_TRUE(s->SetAnimation(0, "Attack", true));
}

// Only the path is built here and no file is read, so the test does not depend on the working
// directory.
TEST(SkeletonLibraryTest, TheContentDirectoryDefaultsToContent) {
  Engine eng;
  EXPECT_EQ(eng.System<SkeletonLibrary>().directory(), "content/skeletons");
}

// Every skeleton the game names has a file that loads, with the animations and events battle plays.
TEST(SkeletonContentTest, EverySampleSkeletonLoadsWithWhatBattleNeeds) {
  std::vector<std::string> heroes, pets;
  for (int i = 0; i <= 8; ++i) heroes.push_back("hero_" + std::to_string(i));
  for (int i = 1; i <= 23; ++i) pets.push_back("pet_" + std::to_string(i));
  const std::vector<std::string> monsters{"Reaper",         "Gargoyle",     "SkelMini",       "OrcBomber",
                                          "Orc",            "Skl",          "Bat",            "Tauren",
                                          "Boss_OrcKing",   "Boss_WolfRider", "Boss_Golem",   "Boss_DarkKnight",
                                          "Boss_Queen",     "Boss_OrcKing2", "Cow"};

  Engine eng(ContentSettings(kContent));
  auto& library = eng.System<SkeletonLibrary>();
  LogCapture capture;
  // ASSERT failures leave only this lambda, not the whole test, so the loops below go on to the
  // next skeleton; SCOPED_TRACE puts the skeleton's name into the failure message.
  auto check = [&](const std::string& name, bool attacks, bool walks) {
    SCOPED_TRACE(name);
    auto data = library.Get(name);
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->FindAnimation("Idle"));  // what a missing animation falls back to
    EXPECT_TRUE(data->FindAnimation("Idle")->loop);
    if (walks) {
      EXPECT_TRUE(data->FindAnimation("Move"));
    }
    // Optional for skeletons that do not attack, but where it exists it must play once; attackers
    // are required to have it further down.
    if (const AnimationData* death = data->FindAnimation("Death")) {
      EXPECT_FALSE(death->loop);
    }
    if (!attacks) return;
    const AnimationData* attack = data->FindAnimation("Attack");
    ASSERT_TRUE(attack);
    // Exactly two events, which the parser has already sorted, so the indexes below also check
    // that the attack starts before it ends.
    ASSERT_EQ(attack->events.size(), 2u);
    EXPECT_EQ(attack->events[0].name, "Attack_Start");
    EXPECT_EQ(attack->events[1].name, "AniEnd_Attack");
    // Stricter than the parser, which would accept an event exactly at the duration.
    EXPECT_LT(attack->events[1].time, attack->duration);
    EXPECT_TRUE(data->FindAnimation("Death"));
    EXPECT_TRUE(data->FindAnimation("Stun"));
  };
  for (const auto& h : heroes) {
    check(h, true, true);
    auto data = library.Get(h);
    EXPECT_TRUE(data->HasSkin("01") && data->HasSkin("03"));
  }
  for (const auto& m : monsters) check(m, true, true);
  for (const auto& p : pets) check(p, false, true);
  // Needs no more than a looping Idle.
  check("ScareCrow", false, false);
  check("FX_FireTornado", false, true);
  EXPECT_TRUE(library.Get("Boss_Golem")->FindAnimation("Attack2"));
  // The capture has been open since before the first Get, so this covers all the loads above.
  EXPECT_EQ(capture.CountLevel(LogLevel::Error), 0);

  // Nothing in the folder is broken or unnamed above.
  size_t files = 0;
  // Goes round the library and its cache, so that files missing from the lists above are parsed as
  // well and their error text is shown.
  for (const auto& entry : std::filesystem::directory_iterator(kContent + "/skeletons")) {
    ASSERT_EQ(entry.path().extension(), ".json") << entry.path();
    std::string error;
    EXPECT_TRUE(SkeletonData::LoadFile(entry.path().string(), entry.path().stem().string(), &error)) << error;
    ++files;
  }
  // 9 heroes, 23 pets, 15 monsters and the two single checks make 49; one file more means a
  // skeleton that no list names.
  EXPECT_EQ(files, heroes.size() + pets.size() + monsters.size() + 2);
}

}  // namespace
