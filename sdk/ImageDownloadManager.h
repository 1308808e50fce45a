#pragma once
// The studio SDK's picture cache: one PNG file per picture kind under the persistent data folder, kept
// while the kind's URL ("IMD_" + kind in the plain preferences) stays the same, downloaded again (the
// old file removed first) when it changes. File and folder names are made safe (see ImageFiles.h).
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "framework/ComponentSingleton.h"
#include "sdk/ImageFiles.h"

namespace Zandrel {

class ImageDownloadManager : public ComponentSingleton<ImageDownloadManager> {
 public:
  using LoadCallback = std::function<void(engine::render::SpritePtr sprite, const std::string& url)>;

  static constexpr std::string_view IMAGE_DATA_HEADER_KEY = "IMD_";

  // The picture of that kind and URL, from the cache or downloaded; onLoadComplete gets (null, URL) when
  // it could not be had.
  static void LoadSprite(std::string kind, std::string imageURL, LoadCallback onLoadComplete);

  // The kind's stored URL differs from this one (a missing key reads as "").
  bool CheckImageUpdate(std::string_view kind, std::string_view url) const;
  ImageFiles::TexturePtr LoadTexture2DFromFile(std::string_view kind, std::string_view url) const;
  // The URL's file in the kind's folder and the kind's key removed.
  void DeleteTexture(std::string_view kind, std::string_view url);
  void LoadTexture2DFromWEB(std::string url, ImageFiles::TextureCallback done);
  // Writes the picture and then stores the kind's URL; false (nothing stored) when it could not.
  bool SaveTexture(const engine::render::Texture2D& texture, std::string_view kind, std::string_view url);

  static std::string GetFileNameFromURL(std::string_view url) { return ImageFiles::FileNameFromURL(url); }
  static std::string GetDirectoryPathByType(std::string_view kind) { return ImageFiles::DirectoryPath(kind); }
  // "" for a kind that is not a folder name of its own.
  static std::string GetFileFullPath(std::string_view kind, std::string_view url);
  static std::optional<std::vector<uint8_t>> LoadImageDataFromFile(const std::string& path) {
    return ImageFiles::ReadFile(path);
  }
};

}  // namespace Zandrel
