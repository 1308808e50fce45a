// The share sheet: text alone, a picture written as PNG to the cache folder, the screenshot taken at
// the end of the frame, and a picture that cannot be written.
#include "sdk/GameSharer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"
#include "engine/render/Png.h"
#include "engine/render/Screen.h"
#include "engine/services/ShareSheet.h"
#include "testing/GameTest.h"
#include "testing/engine/TempDir.h"

namespace {

using engine::render::PixelFormat;
using engine::services::ScriptedShareSheet;

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GameSharerTest : public kelvaris::testing::GameTest {
 protected:
  GameSharerTest() { engine::Settings::Current().Set("app.data_dir", dir.path()); }

  ScriptedShareSheet& sheet() { return *ScriptedShareSheet::Current(); }
  // The shared file decoded; nullopt when it is missing or not a PNG.
  std::optional<engine::render::Image> SharedImage() {
    return engine::render::DecodePng(ReadAll(GameSharer::SharedImagePath()), PixelFormat::RGB24);
  }

  kelvaris::testing::TempDir dir{"kelvaris-share"};
};

TEST_F(GameSharerTest, TextAndPicturesReachTheSheet) {
  EXPECT_EQ(GameSharer::SharedImagePath(), dir.path() + "/cache/SharedImage.png");
  GameSharer::Instance().ShareText("Hi", "Come play");
  ASSERT_EQ(sheet().requests.size(), 1u);
  EXPECT_EQ(sheet().requests[0].subject, "Hi");
  EXPECT_FALSE(sheet().requests[0].file.has_value());

  engine::render::Texture2D picture(7, 3, PixelFormat::RGBA32);
  GameSharer::Instance().ShareImageWithText("S", "T", picture);
  ASSERT_EQ(sheet().requests.size(), 2u);
  EXPECT_EQ(sheet().requests[1].file, GameSharer::SharedImagePath());
  auto image = SharedImage();
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 7);
  EXPECT_EQ(image->height, 3);

  // Any texture goes through a 24-bit copy of its size; the file is overwritten.
  engine::render::Texture any{"icon", 4, 9};
  const engine::render::Texture2D copy = GameSharer::ToTexture2D(any);
  EXPECT_EQ(copy.format, PixelFormat::RGB24);
  EXPECT_FALSE(copy.mipChain);
  EXPECT_FALSE(copy.linear);
  GameSharer::Instance().ShareImageWithText("S", "T", any);
  EXPECT_EQ(SharedImage()->width, 4);
  EXPECT_EQ(SharedImage()->height, 9);
}

TEST_F(GameSharerTest, TheScreenshotIsTakenAtTheEndOfTheFrame) {
  engine::render::Screen::SetResolution(12, 20);
  GameSharer::Instance().ShareScreenShot("Look", "my hero");
  EXPECT_TRUE(sheet().requests.empty());
  EXPECT_FALSE(std::filesystem::exists(GameSharer::SharedImagePath()));
  Frames(1);
  ASSERT_EQ(sheet().requests.size(), 1u);
  EXPECT_EQ(sheet().requests[0].text, "my hero");
  auto image = SharedImage();
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 12);
  EXPECT_EQ(image->height, 20);
}

TEST_F(GameSharerTest, AFileThatCannotBeWrittenOpensNoSheet) {
  // The cache folder's place is taken by a file.
  std::ofstream(dir.file("cache")) << "x";
  engine::render::Texture2D picture(2, 2);
  GameSharer::Instance().ShareImageWithText("S", "T", picture);
  EXPECT_TRUE(sheet().requests.empty());
  EXPECT_EQ(log.Count("GameSharer: cannot"), 1);
}

}  // namespace
