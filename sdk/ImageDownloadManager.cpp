/*
 * Delivers a sprite for a kind and a URL, from a cached file if possible and otherwise from the
 * web. The plain store holds one URL per kind, and LoadSprite uses the cache only when that URL
 * matches and the file loads. On a miss it deletes the old file and key, downloads, and saves the
 * new picture before handing it over.
 */
#include "sdk/ImageDownloadManager.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/store/StoreSystem.h"

namespace Zandrel {

namespace {

engine::KeyValueStore& PlainStore() { return engine::Engine::Require().System<engine::StoreSystem>().plain(); }

std::string UrlKey(std::string_view kind) {
  return std::string(ImageDownloadManager::IMAGE_DATA_HEADER_KEY) + std::string(kind);
}

}  // namespace

std::string ImageDownloadManager::GetFileFullPath(std::string_view kind, std::string_view url) {
  const std::string dir = GetDirectoryPathByType(kind);
  // An empty path means that the kind has no directory; the file loader then reports no texture.
  return dir.empty() ? std::string() : dir + "/" + GetFileNameFromURL(url);
}

bool ImageDownloadManager::CheckImageUpdate(std::string_view kind, std::string_view url) const {
  return PlainStore().GetString(UrlKey(kind)) != url;
}

ImageFiles::TexturePtr ImageDownloadManager::LoadTexture2DFromFile(std::string_view kind, std::string_view url) const {
  const std::string path = GetFileFullPath(kind, url);
  return path.empty() ? nullptr : ImageFiles::LoadFile(path);
}

void ImageDownloadManager::DeleteTexture(std::string_view kind, std::string_view url) {
  const std::string dir = GetDirectoryPathByType(kind);
  if (dir.empty()) return;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return;
  // The file the kind's stored URL names goes too: a new URL with a new file name would leave it behind.
  const std::string stored = PlainStore().GetString(UrlKey(kind));
  for (std::string_view named : {url, std::string_view(stored)}) {
    if (named.empty()) continue;
    // Both names may point to the same file; removing one that is already gone is no error, and
    // this overload reports failures through ec instead of throwing.
    std::filesystem::remove(dir + "/" + GetFileNameFromURL(named), ec);
  }
  PlainStore().DeleteKey(UrlKey(kind));
}

void ImageDownloadManager::LoadTexture2DFromWEB(std::string url, ImageFiles::TextureCallback done) {
  ImageFiles::Download(*this, std::move(url), std::move(done));
}

bool ImageDownloadManager::SaveTexture(const engine::render::Texture2D& texture, std::string_view kind,
                                       std::string_view url) {
  const std::string dir = GetDirectoryPathByType(kind);
  // The file is written before the URL is stored, so a failed save never leaves a key that claims
  // a cached picture.
  if (dir.empty() || !ImageFiles::SaveFile(texture, dir, GetFileNameFromURL(url))) return false;
  PlainStore().SetString(UrlKey(kind), std::string(url));
  return true;
}

void ImageDownloadManager::LoadSprite(std::string kind, std::string imageURL, LoadCallback onLoadComplete) {
  if (!onLoadComplete) onLoadComplete = [](engine::render::SpritePtr, const std::string&) {};
  if (!ImageFiles::IsSafeName(kind)) {
    Debug::LogError("ImageDownloadManager: the kind \"" + kind + "\" is not a folder name of its own");
    onLoadComplete(nullptr, imageURL);
    return;
  }
  ImageDownloadManager& self = Instance();
  if (!self.CheckImageUpdate(kind, imageURL)) {
    // A matching URL is not enough: if the file is missing or unreadable, control falls through to
    // a new download.
    if (ImageFiles::TexturePtr cached = self.LoadTexture2DFromFile(kind, imageURL)) {
      onLoadComplete(ImageFiles::MakeSprite(cached), imageURL);
      return;
    }
  }
  self.DeleteTexture(kind, imageURL);
  engine::Ref<ImageDownloadManager> ref(&self);
  self.LoadTexture2DFromWEB(imageURL, [ref, kind, imageURL, onLoadComplete](ImageFiles::TexturePtr texture) {
    if (!texture) {
      onLoadComplete(nullptr, imageURL);
      return;
    }
    // If the manager is gone by now, the save is skipped without a warning and the caller still
    // gets the sprite.
    if (ref && !ref->SaveTexture(*texture, kind, imageURL)) {
      Debug::LogWarning("ImageDownloadManager: the picture is shown but not cached: " + imageURL);
    }
    onLoadComplete(ImageFiles::MakeSprite(texture), imageURL);
  });
}

}  // namespace Zandrel
