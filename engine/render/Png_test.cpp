// PNG through libpng: a round trip in both formats, and outside bytes that must fail cleanly.
#include "engine/render/Png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine::render {
namespace {

// Each byte is 7 times its index, wrapped at 256 (index 37 gives 259, stored as 3). Neighbouring
// bytes differ, so swapped channels or shifted rows show up in a comparison.
Image Gradient(int w, int h, PixelFormat format) {
  Image image{w, h, format, {}};
  for (int i = 0; i < w * h * BytesPerPixel(format); ++i) image.pixels.push_back(static_cast<uint8_t>(i * 7));
  return image;
}

TEST(Png, RoundTripsPixelsAndConvertsFormats) {
  const Image rgb = Gradient(5, 3, PixelFormat::RGB24);
  auto file = EncodePng(rgb);
  ASSERT_TRUE(file.has_value());
  auto same = DecodePng(*file, PixelFormat::RGB24);
  ASSERT_TRUE(same.has_value());
  EXPECT_EQ(same->width, 5);
  EXPECT_EQ(same->height, 3);
  EXPECT_EQ(same->pixels, rgb.pixels);

  // RGB read as RGBA: opaque, same colours.
  auto rgba = DecodePng(*file, PixelFormat::RGBA32);
  ASSERT_TRUE(rgba.has_value());
  ASSERT_EQ(rgba->pixels.size(), 5u * 3u * 4u);
  EXPECT_EQ(rgba->pixels[0], rgb.pixels[0]);
  // Green of the second pixel: index 1 x 4 + 1 in RGBA, 1 x 3 + 1 in RGB.
  EXPECT_EQ(rgba->pixels[5], rgb.pixels[4]);
  EXPECT_EQ(rgba->pixels[3], 255);

  // The alpha bytes are 21, 49, 77 and 105, so this also shows that partly transparent colours
  // come back unaltered.
  const Image withAlpha = Gradient(2, 2, PixelFormat::RGBA32);
  auto alphaFile = EncodePng(withAlpha);
  ASSERT_TRUE(alphaFile.has_value());
  EXPECT_EQ(DecodePng(*alphaFile)->pixels, withAlpha.pixels);
}

TEST(Png, BadInputIsAFailureValue) {
  auto file = EncodePng(Gradient(4, 4, PixelFormat::RGBA32));
  ASSERT_TRUE(file.has_value());
  // Half the file still begins with a valid signature, so the failure has to come from libpng
  // rather than the first check.
  std::vector<uint8_t> truncated(file->begin(), file->begin() + static_cast<std::ptrdiff_t>(file->size() / 2));
  std::vector<uint8_t> corrupt = *file;
  // Starts after the 8-byte signature and 25-byte IHDR chunk and spares the 12-byte IEND chunk, so
  // the damage lies in between.
  for (size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A;
  // Longer than 8 bytes, so it is the signature comparison that rejects it.
  const std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};

  EXPECT_FALSE(DecodePng(truncated).has_value());
  EXPECT_FALSE(DecodePng(corrupt).has_value());
  EXPECT_FALSE(DecodePng(notPng).has_value());
  EXPECT_FALSE(DecodePng({}).has_value());
  EXPECT_FALSE(DecodePng(*file, PixelFormat::RGBA32, 3).has_value()) << "a side above the limit";

  EXPECT_FALSE(EncodePng(Image{}).has_value());
  // 2 x 2 in RGB needs 12 bytes, not 5.
  EXPECT_FALSE(EncodePng(Image{2, 2, PixelFormat::RGB24, std::vector<uint8_t>(5)}).has_value());
}

TEST(Texture2D, BlankScreenReadsEncodeAndLoad) {
  Texture2D shot(6, 4, PixelFormat::RGB24);
  // Filled with 9 so that the zeros expected below prove ReadPixels wrote every byte.
  shot.pixels.assign(shot.pixels.size(), 9);
  shot.ReadPixels(Rect(0, 0, 6, 4), 0, 0);
  shot.Apply();
  EXPECT_EQ(shot.applied, 1);
  EXPECT_EQ(shot.pixels, std::vector<uint8_t>(6 * 4 * 3, 0)) << "headless: blank";
  auto file = shot.EncodeToPNG();
  ASSERT_TRUE(file.has_value());

  Texture2D loaded;
  ASSERT_TRUE(loaded.LoadImage(*file));
  EXPECT_EQ(loaded.width, 6);
  EXPECT_EQ(loaded.height, 4);
  const std::vector<uint8_t> junk = {1, 2, 3};
  EXPECT_FALSE(loaded.LoadImage(junk));
  EXPECT_EQ(loaded.width, 6) << "unchanged";

  // A read outside the texture is clipped, never written past its end.
  Texture2D small(2, 2, PixelFormat::RGBA32);
  small.pixels.assign(small.pixels.size(), 7);
  // Placed at (1, 1), only one pixel of the 10 x 10 read fits: the last, bytes 12 to 15. The first
  // pixel keeps its 7s.
  small.ReadPixels(Rect(0, 0, 10, 10), 1, 1);
  EXPECT_EQ(small.pixels[0], 7);
  EXPECT_EQ(small.pixels[15], 0);
  // A negative width has no result to compare; the call only has to return.
  small.ReadPixels(Rect(0, 0, -5, 3), 0, 0);
}

}  // namespace
}  // namespace engine::render
