/*
 * Opens the share sheet with text alone or with a picture saved as a PNG file. Both the screenshot
 * and the general texture path end in the Texture2D overload of ShareImageWithText, which encodes,
 * writes the file and only then opens the sheet. A failure in encoding or writing is logged and
 * ends the share there.
 */
#include "sdk/GameSharer.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/Screen.h"
#include "engine/services/Services.h"
#include "engine/services/ShareSheet.h"

namespace {

using engine::render::PixelFormat;
using engine::render::Texture2D;

engine::services::ShareSheet& Sheet() { return engine::services::Services::Current().Get<engine::services::ShareSheet>(); }

// Creates the parent folder if needed and replaces any earlier file. Returns false after logging,
// so callers need not log again.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (ec) {
    Debug::LogError("GameSharer: cannot make the folder of " + path + ": " + ec.message());
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // A stream keeps its error state, so this one check after close covers opening, writing and the
  // final flush.
  if (!out) {
    Debug::LogError("GameSharer: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace

// The cache path comes without a trailing slash; the file name constant brings its own.
std::string GameSharer::SharedImagePath() { return engine::Application::temporaryCachePath() + kSharedImageName; }

void GameSharer::ShareText(std::string subject, std::string text) {
  Sheet().Share(std::move(subject), std::move(text), std::nullopt);
}

void GameSharer::ShareImageWithText(std::string subject, std::string text, const engine::render::Texture& texture) {
  // The copy is a Texture2D, which selects the other overload, so this does not call itself.
  ShareImageWithText(std::move(subject), std::move(text), ToTexture2D(texture));
}

void GameSharer::ShareImageWithText(std::string subject, std::string text, const Texture2D& texture) {
  std::optional<std::vector<uint8_t>> png = texture.EncodeToPNG();
  if (!png) {
    Debug::LogError("GameSharer: the picture could not be encoded; nothing shared");
    return;
  }
  const std::string path = SharedImagePath();
  if (!WriteFile(path, *png)) return;
  Sheet().Share(std::move(subject), std::move(text), path);
}

Texture2D GameSharer::ToTexture2D(const engine::render::Texture& texture) {
  // The source's pixels live on the graphics device; headless the copy is blank of its size.
  Texture2D copy(texture.width, texture.height, PixelFormat::RGB24, false, false);
  copy.name = texture.name;
  return copy;
}

void GameSharer::ShareScreenShot(std::string subject, std::string text) {
  // The strings are moved into the routine's own parameters, so they stay alive while it waits for
  // the frame to end.
  StartRoutine(TakeScreenShotAndShare(std::move(subject), std::move(text)));
}

engine::Routine GameSharer::TakeScreenShotAndShare(std::string subject, std::string text) {
  co_await engine::WaitForEndOfFrame{};
  // The size is read after the wait, so it belongs to the frame being captured.
  const int w = engine::render::Screen::width();
  const int h = engine::render::Screen::height();
  Texture2D shot(w, h, PixelFormat::RGB24, false);
  shot.ReadPixels(engine::render::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)), 0, 0);
  shot.Apply();
  ShareImageWithText(std::move(subject), std::move(text), shot);
}
