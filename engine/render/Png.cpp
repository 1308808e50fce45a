/*
 * Converts between Image buffers and PNG bytes through libpng's simplified API. Both directions
 * check their input first, then fill a zeroed png_image, and log and return nullopt on failure.
 * Decoding goes from signature to header to size limit to pixels, so memory for the picture is
 * reserved only once its sides are accepted.
 */
#include "engine/render/Png.h"

#include <png.h>

#include <cstring>
#include <string>

#include "engine/core/Debug.h"

namespace engine::render {

namespace {

png_uint_32 PngFormat(PixelFormat format) { return format == PixelFormat::RGB24 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA; }

}  // namespace

bool Image::Valid() const {
  if (width <= 0 || height <= 0) return false;
  // Widened before multiplying: 30000 x 30000 x 4 is 3.6 billion, more than a 32-bit int holds.
  const size_t need = static_cast<size_t>(width) * static_cast<size_t>(height) * BytesPerPixel(format);
  return pixels.size() == need;
}

std::optional<std::vector<uint8_t>> EncodePng(const Image& image) {
  if (!image.Valid()) {
    Debug::LogError("PNG encode: the image is empty or its buffer does not match its size");
    return std::nullopt;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PngFormat(image.format);

  png_alloc_size_t size = 0;
  // A first pass without an output buffer only measures the file; the second writes into a buffer
  // of that size.
  if (!png_image_write_get_memory_size(png, size, 0, image.pixels.data(), 0, nullptr)) {
    Debug::LogError(std::string("PNG encode failed: ") + png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr)) {
    Debug::LogError(std::string("PNG encode failed: ") + png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  // The write stores the byte count it really used in size, so the buffer is cut to match.
  out.resize(size);
  return out;
}

std::optional<Image> DecodePng(std::span<const uint8_t> bytes, PixelFormat format, int maxSide) {
  // The length test comes first because png_sig_cmp reads 8 bytes.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    Debug::LogWarning("PNG decode: not a PNG file");
    return std::nullopt;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    Debug::LogWarning(std::string("PNG decode failed: ") + png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  if (png.width == 0 || png.height == 0 || png.width > static_cast<png_uint_32>(maxSide) ||
      png.height > static_cast<png_uint_32>(maxSide)) {
    Debug::LogWarning("PNG decode: a side of " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                      " is outside 1.." + std::to_string(maxSide));
    png_image_free(&png);
    return std::nullopt;
  }
  // Reading the header filled in the file's own format; replacing it asks libpng to convert. It
  // must be set before PNG_IMAGE_SIZE, which derives the buffer size from it: 5 x 3 in RGBA needs
  // 60 bytes.
  png.format = PngFormat(format);
  Image image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.format = format;
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  // A row stride of 0 means rows packed without padding, as Image::Valid expects.
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    Debug::LogWarning(std::string("PNG decode failed: ") + png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace engine::render
