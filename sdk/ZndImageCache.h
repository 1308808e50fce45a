#pragma once
// The cross-promotion pictures' file cache: one PNG per kind ("icon", "banner", "popup") and file name
// under the persistent data folder; any existing file of that name is used, nothing is stored beside it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "sdk/BantroType.h"
#include "sdk/ImageFiles.h"

namespace engine {
class Component;
}

namespace Zandrel::Bantro {

class ZndImageCache {
 public:
  using LoadCallback = std::function<void(engine::render::SpritePtr sprite, const std::string& url)>;

  ZndImageCache() = delete;

  // The cached picture, else downloaded for owner and cached; (null, URL) when it could not be had.
  static void LoadSprite(engine::Component& owner, AdType kind, std::string imageURL, LoadCallback onLoadComplete);

  static ImageFiles::TexturePtr LoadTexture2DFromFile(AdType kind, std::string_view url);
  static void LoadTexture2DFromWEB(engine::Component& owner, std::string url, ImageFiles::TextureCallback done);
  static bool SaveTexture(const engine::render::Texture2D& texture, AdType kind, std::string_view url);
  static std::string GetFileNameFromURL(std::string_view url) { return ImageFiles::FileNameFromURL(url); }
  static std::string GetDirectoryPathByType(AdType kind);
  static std::string GetFileFullPath(AdType kind, std::string_view url);
  static std::optional<std::vector<uint8_t>> LoadImageDataFromFile(const std::string& path) {
    return ImageFiles::ReadFile(path);
  }
};

}  // namespace Zandrel::Bantro
