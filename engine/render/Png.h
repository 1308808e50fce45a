#pragma once
// PNG encoding and decoding (over libpng) of 8-bit RGB or RGBA pixel buffers, rows top to bottom.
// Decoding is for outside input: anything that is not a well-formed PNG within the size limits is a
// failure value, never a crash or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine::render {

enum class PixelFormat : uint8_t { RGB24, RGBA32 };

constexpr int BytesPerPixel(PixelFormat format) { return format == PixelFormat::RGB24 ? 3 : 4; }

struct Image {
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::RGBA32;
  std::vector<uint8_t> pixels;  // width × height × bytes per pixel

  // Width and height positive and the buffer of exactly their size.
  bool Valid() const;
};

// The largest side a decoded picture may have.
constexpr int kMaxPngSide = 8192;

// The PNG file of the image; nullopt (logged) for an invalid image.
std::optional<std::vector<uint8_t>> EncodePng(const Image& image);
// The picture in the asked format; nullopt (logged) for bytes that are not a decodable PNG or a side
// above maxSide.
std::optional<Image> DecodePng(std::span<const uint8_t> bytes, PixelFormat format = PixelFormat::RGBA32,
                               int maxSide = kMaxPngSide);

}  // namespace engine::render
