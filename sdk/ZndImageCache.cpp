/*
 * Serves promotion pictures as sprites, from disk when the file is there and otherwise by a
 * download that is then saved. LoadSprite drives the rest: the kind gives the folder and the URL
 * gives the file name, for reading and saving alike, so a saved picture is found again by the same
 * pair. No state is held in memory.
 */
#include "sdk/ZndImageCache.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace Zandrel::Bantro {

std::string ZndImageCache::GetDirectoryPathByType(AdType kind) {
  return ImageFiles::DirectoryPath(engine::text::EnumToString(kind));
}

std::string ZndImageCache::GetFileFullPath(AdType kind, std::string_view url) {
  const std::string dir = GetDirectoryPathByType(kind);
  // An empty folder path makes the whole path empty, which the loader takes as not cached.
  return dir.empty() ? std::string() : dir + "/" + GetFileNameFromURL(url);
}

ImageFiles::TexturePtr ZndImageCache::LoadTexture2DFromFile(AdType kind, std::string_view url) {
  const std::string path = GetFileFullPath(kind, url);
  return path.empty() ? nullptr : ImageFiles::LoadFile(path);
}

void ZndImageCache::LoadTexture2DFromWEB(engine::Component& owner, std::string url, ImageFiles::TextureCallback done) {
  ImageFiles::Download(owner, std::move(url), std::move(done));
}

bool ZndImageCache::SaveTexture(const engine::render::Texture2D& texture, AdType kind, std::string_view url) {
  const std::string dir = GetDirectoryPathByType(kind);
  return !dir.empty() && ImageFiles::SaveFile(texture, dir, GetFileNameFromURL(url));
}

void ZndImageCache::LoadSprite(engine::Component& owner, AdType kind, std::string imageURL,
                               LoadCallback onLoadComplete) {
  if (!onLoadComplete) onLoadComplete = [](engine::render::SpritePtr, const std::string&) {};
  if (ImageFiles::TexturePtr cached = LoadTexture2DFromFile(kind, imageURL)) {
    // On a cache hit the callback runs before LoadSprite returns.
    onLoadComplete(ImageFiles::MakeSprite(cached), imageURL);
    return;
  }
  LoadTexture2DFromWEB(owner, imageURL, [kind, imageURL, onLoadComplete](ImageFiles::TexturePtr texture) {
    if (!texture) {
      onLoadComplete(nullptr, imageURL);
      return;
    }
    // A failed save costs only the cache entry; the sprite is still delivered.
    if (!SaveTexture(*texture, kind, imageURL)) {
      Debug::LogWarning("ZndImageCache: the picture is shown but not cached: " + imageURL);
    }
    onLoadComplete(ImageFiles::MakeSprite(texture), imageURL);
  });
}

}  // namespace Zandrel::Bantro
