#pragma once
// A 2D texture that keeps its pixels (8-bit RGB or RGBA, rows top to bottom): made blank, filled from
// the screen or from PNG bytes, and written out as PNG. Headless there is no frame buffer, so reading
// the screen leaves the pixels blank; the size and the files are real.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Png.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine::render {

struct Texture2D : Texture {
  Texture2D() = default;
  // Blank (all zero) pixels of that size; a side below 1 is taken as 1.
  Texture2D(int width, int height, PixelFormat format = PixelFormat::RGBA32, bool mipChain = false,
            bool linear = false);

  // Copies the screen's rectangle `source` to (destX, destY), clipped to the texture.
  void ReadPixels(const Rect& source, int destX, int destY);
  // Hands the pixels to the graphics device (recorded).
  void Apply() { ++applied; }
  // The pixels as a PNG file; nullopt (logged) when encoding fails.
  std::optional<std::vector<uint8_t>> EncodeToPNG() const;
  // Replaces size and pixels with the picture; false (logged, the texture unchanged) when the bytes are
  // not a decodable PNG.
  bool LoadImage(std::span<const uint8_t> bytes);

  PixelFormat format = PixelFormat::RGBA32;
  bool mipChain = false;
  bool linear = false;
  int applied = 0;
  std::vector<uint8_t> pixels;
};

}  // namespace engine::render
