/*
 * Runs the asset registry against real Engine objects, filling it once from list text and once
 * from a file named in the settings. Each Engine must be alive while Assets is called, and
 * LogCapture records the warnings that the tests count.
 */
#include "engine/render/Assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

using namespace engine;
using namespace engine::render;

namespace {

TEST(RenderAssets, ListFillsTheRegistryFirstNameWins) {
  Engine eng;
  LogCapture log;
  int taken = Assets::LoadList(
      "# art\n"
      "sprite item_0 128 128\n"
      "sprite item_0 64 64\n"
      "atlas SkillAtlas skill_5 96 96 200\n"
      "atlas SkillAtlas r12 96 96\n"
      "font fontKR\n"
      "material Gray grey\n"
      "material Default\n"
      "texture banner 512 256\n"
      "sprite broken 12\n"
      "sprite nan x 4\n"
      "shader Foo\n",
      "test list");
  // Two item_0 lines, two atlas lines, one font, two materials and one texture make 8; the
  // duplicate counts as taken.
  EXPECT_EQ(taken, 8);
  // These are the sprite with too few fields, the one whose width is "x", and the unknown kind
  // "shader".
  EXPECT_EQ(log.Count("malformed"), 3);
  EXPECT_EQ(log.Count("kept first: item_0"), 1);
  ASSERT_TRUE(Assets::FindSprite("item_0"));
  EXPECT_EQ(Assets::FindSprite("item_0")->size, Vector2(128, 128));
  auto atlas = Assets::FindAtlas("SkillAtlas");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->spriteCount(), 2);
  EXPECT_FLOAT_EQ(atlas->GetSprite("skill_5")->pixelsPerUnit, 200.0f);
  EXPECT_EQ(atlas->GetSprite("skill_99"), nullptr);
  EXPECT_EQ(Assets::FindSprite("skill_5"), nullptr);  // atlas sprites stay in their atlas
  EXPECT_TRUE(Assets::FindMaterial("Gray")->grey);
  EXPECT_FALSE(Assets::FindMaterial("Default")->grey);
  EXPECT_EQ(Assets::FindTexture("banner")->width, 512);
  EXPECT_TRUE(Assets::FindFont("fontKR"));
  EXPECT_EQ(Assets::FindFont("fontJP"), nullptr);
}

TEST(RenderAssets, ListNamedBySettingLoadsOnFirstUse) {
  // The process id in the name keeps test processes running at the same time from sharing the
  // file.
  auto path = std::filesystem::temp_directory_path() / ("kelvaris_assets_" + std::to_string(::getpid()) + ".txt");
  { std::ofstream(path) << "font fontEN\n"; }
  Settings settings;
  settings.Set("render.asset_list", path.string());
  {
    Engine eng(settings);
    // No load call comes before this lookup, so the font can only come from the list in the
    // settings.
    EXPECT_TRUE(Assets::FindFont("fontEN"));
  }
  {
    Engine eng;  // a fresh engine has a fresh registry
    EXPECT_FALSE(Assets::FindFont("fontEN"));
    LogCapture log;
    EXPECT_FALSE(Assets::LoadListFile((path.parent_path() / "no_such_list.txt").string()));
    EXPECT_TRUE(log.Contains("not readable"));
  }
  std::filesystem::remove(path);
}

}  // namespace
