#pragma once
// The registry of sprites, atlases, fonts, materials and textures of the current engine, filled
// from a content list or by tests. A name registered twice keeps the first entry (logged).
// Lookups of unknown names answer null.
//
// List lines (see ListFile.h):
//   sprite   <name> <width> <height> [pixelsPerUnit]
//   atlas    <atlas> <sprite> <width> <height> [pixelsPerUnit]
//   font     <name>
//   material <name> [grey]
//   texture  <name> <width> <height>
// The setting "render.asset_list" names a list loaded when the registry is first used.
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace engine::render {

class Assets {
 public:
  static SpritePtr AddSprite(std::string name, Vector2 size, float pixelsPerUnit = 100.0f);
  static SpritePtr FindSprite(std::string_view name);

  // The atlas of that name, made empty when missing.
  static SpriteAtlasPtr AddAtlas(std::string name);
  static SpriteAtlasPtr FindAtlas(std::string_view name);
  static SpritePtr AddAtlasSprite(std::string_view atlas, std::string name, Vector2 size, float pixelsPerUnit = 100.0f);

  static FontPtr AddFont(std::string name);
  static FontPtr FindFont(std::string_view name);

  static MaterialPtr AddMaterial(std::string name, bool grey = false);
  static MaterialPtr FindMaterial(std::string_view name);

  static TexturePtr AddTexture(std::string name, int width, int height);
  static TexturePtr FindTexture(std::string_view name);

  // The number of well-formed entries; malformed lines are logged and skipped. A file that cannot
  // be read gives false.
  static bool LoadListFile(const std::string& path);
  static int LoadList(std::string_view text, std::string_view origin = "asset list");
};

}  // namespace engine::render
