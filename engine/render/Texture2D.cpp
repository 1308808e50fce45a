/*
 * Keeps a CPU-side pixel buffer in step with the texture's size and format, and passes it through
 * the PNG codec in both directions.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine::render {

Texture2D::Texture2D(int w, int h, PixelFormat fmt, bool mips, bool lin) : format(fmt), mipChain(mips), linear(lin) {
  width = std::max(w, 1);
  height = std::max(h, 1);
  // Widened before multiplying, so a large texture does not overflow int. A 4 x 2 texture at 3
  // bytes per pixel gets 24 bytes.
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * BytesPerPixel(format), 0);
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
  // No frame buffer headless: the copied area stays blank. The clip is kept so a window backend can
  // fill in the same rectangle.
  const int x0 = std::clamp(destX, 0, width);
  const int y0 = std::clamp(destY, 0, height);
  // With destX -2, a source width of 5 and a texture width of 8, x0 is 0 and x1 is 3, so columns 0
  // to 2 are zeroed.
  const int x1 = std::clamp(destX + static_cast<int>(source.width), 0, width);
  const int y1 = std::clamp(destY + static_cast<int>(source.height), 0, height);
  // A negative span would turn into a huge size_t below; an empty row range simply skips the loop.
  if (x1 <= x0) return;
  const size_t bpp = static_cast<size_t>(BytesPerPixel(format));
  for (int y = y0; y < y1; ++y) {
    auto row = pixels.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(y) * width + x0) * bpp);
    std::fill(row, row + static_cast<std::ptrdiff_t>(static_cast<size_t>(x1 - x0) * bpp), uint8_t{0});
  }
}

std::optional<std::vector<uint8_t>> Texture2D::EncodeToPNG() const {
  Image image{width, height, format, pixels};
  return EncodePng(image);
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
  std::optional<Image> image = DecodePng(bytes, format);
  if (!image) return false;
  // Nothing is assigned until decoding has succeeded; format stays as it was.
  width = image->width;
  height = image->height;
  pixels = std::move(image->pixels);
  return true;
}

}  // namespace engine::render
