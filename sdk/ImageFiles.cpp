/*
 * Turns a URL or a cached PNG file into a decoded texture, and a texture into a sprite or a file.
 * Download and LoadFile both end in a texture filled by LoadImage, or in null, which MakeSprite
 * passes on as a null sprite. SaveFile encodes the decoded picture again instead of keeping the
 * downloaded bytes. It joins folder and file name without checking them, so they should come from
 * FileNameFromURL and from a DirectoryPath that is not empty.
 */
#include "sdk/ImageFiles.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/crypto/Sha256.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/TextureSprite.h"

namespace Zandrel::ImageFiles {

namespace {

bool SafeByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

}  // namespace

std::string FileNameFromURL(std::string_view url) {
  // The query goes before the last slash is looked for, because it may hold slashes itself:
  // "p/a.png?u=x/y" gives "a.png", not "y".
  std::string_view path = url.substr(0, url.find_first_of("?#"));
  const size_t slash = path.rfind('/');
  if (slash != std::string_view::npos) path = path.substr(slash + 1);
  std::string name;
  name.reserve(path.size());
  for (char ch : path) name += SafeByte(static_cast<unsigned char>(ch)) ? ch : '_';
  // The hash covers the whole URL, so two URLs that end in a slash get different names, and its
  // hex digits pass IsSafeName.
  if (name.empty() || name == "." || name == "..") return engine::crypto::Sha256Hex(url);
  return name;
}

bool IsSafeName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char ch : name) {
    if (!SafeByte(static_cast<unsigned char>(ch))) return false;
  }
  return true;
}

std::string DirectoryPath(std::string_view kind) {
  if (!IsSafeName(kind)) {
    Debug::LogError("Picture cache: the kind \"" + std::string(kind) + "\" is not a folder name of its own");
    return {};
  }
  return engine::Application::persistentDataPath() + "/" + std::string(kind);
}

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, ec);
  // Checked before the buffer is allocated; a file of exactly 33554432 bytes is still read.
  if (ec || size > kMaxFileBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // read fails when fewer bytes arrive than asked for or the file did not open, so a partly read
  // file is not returned.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  return bytes;
}

TexturePtr LoadFile(const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = ReadFile(path);
  if (!bytes) return nullptr;
  auto texture = std::make_shared<engine::render::Texture2D>(1, 1, engine::render::PixelFormat::RGBA32);
  if (!texture->LoadImage(*bytes)) return nullptr;
  texture->name = path;
  return texture;
}

bool SaveFile(const engine::render::Texture2D& texture, const std::string& directory, const std::string& fileName) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  // create_directories returns false for a folder that already exists, so the error code decides.
  if (ec) {
    Debug::LogError("Picture cache: cannot make " + directory + ": " + ec.message());
    return false;
  }
  std::optional<std::vector<uint8_t>> png = texture.EncodeToPNG();
  if (!png) return false;
  const std::string path = directory + "/" + fileName;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  out.close();
  // Buffered data may reach the file only on close, so one test after it catches a failed open,
  // write or flush.
  if (!out) {
    Debug::LogError("Picture cache: cannot write " + path);
    return false;
  }
  return true;
}

void Download(engine::Component& owner, std::string url, TextureCallback done) {
  engine::Ref<engine::Component> self(&owner);
  engine::net::HttpClient::Current().Send(
      engine::net::HttpRequest::Get(url),
      [self, url, done = std::move(done)](const engine::net::HttpResult& answer) {
        // The answer can arrive after the owner is destroyed; self is then empty and done, which
        // may use the owner, is not run.
        if (!self) return;
        if (!answer.Succeeded()) {
          Debug::LogWarning("Picture download failed: " + url + " (" +
                            (answer.error.empty() ? "HTTP " + answer.StatusText() : answer.error) + ")");
          done(nullptr);
          return;
        }
        auto texture = std::make_shared<engine::render::Texture2D>(1, 1, engine::render::PixelFormat::RGBA32);
        const auto* bytes = reinterpret_cast<const uint8_t*>(answer.body.data());
        // A successful status can still bring an error page, so only a body that decodes counts.
        if (!texture->LoadImage(std::span<const uint8_t>(bytes, answer.body.size()))) {
          Debug::LogWarning("Picture download is not a PNG picture: " + url);
          done(nullptr);
          return;
        }
        texture->name = url;
        done(std::move(texture));
      },
      &owner);
}

engine::render::SpritePtr MakeSprite(const TexturePtr& texture) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<engine::render::TextureSprite>();
  sprite->name = texture->name;
  sprite->size = engine::Vector2(static_cast<float>(texture->width), static_cast<float>(texture->height));
  sprite->pivot = engine::Vector2(0.5f, 0.5f);
  // The sprite shares ownership, so the texture lives at least as long as the sprite.
  sprite->texture = texture;
  return sprite;
}

}  // namespace Zandrel::ImageFiles
