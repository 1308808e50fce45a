#pragma once
// The picture-file steps shared by the SDK's two picture caches: file and folder names made safe from
// outside input, PNG files read and written under the persistent data folder, a picture downloaded and
// checked, and the sprite over a whole picture.
//
// A name taken from a URL is its last path segment without query or fragment, every byte outside
// [A-Za-z0-9._-] replaced by "_"; an empty, "." or ".." result becomes the URL's SHA-256 in hex. So a
// cached file always stays inside its kind's folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
class Component;
}

namespace Zandrel::ImageFiles {

using TexturePtr = std::shared_ptr<const engine::render::Texture2D>;
using TextureCallback = std::function<void(TexturePtr texture)>;

// The largest picture file read back from the cache.
constexpr size_t kMaxFileBytes = 32u << 20;

std::string FileNameFromURL(std::string_view url);
// A folder or file name of its own: not empty, not "." or "..", only [A-Za-z0-9._-].
bool IsSafeName(std::string_view name);
// The persistent data folder + "/" + kind; "" (logged) for a kind that is not a safe name.
std::string DirectoryPath(std::string_view kind);

// The file's bytes; nullopt when it is missing, unreadable or too large.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path);
// The PNG file as a picture; null when it is missing or does not decode.
TexturePtr LoadFile(const std::string& path);
// Writes the picture as PNG, making the folder; false (logged) when it could not.
bool SaveFile(const engine::render::Texture2D& texture, const std::string& directory, const std::string& fileName);
// One GET of the URL, run for owner (nothing is called back once it is gone); an answer that is not a
// decodable PNG is a failure: null.
void Download(engine::Component& owner, std::string url, TextureCallback done);
// A sprite over the whole picture, pivot at its centre.
engine::render::SpritePtr MakeSprite(const TexturePtr& texture);

}  // namespace Zandrel::ImageFiles
