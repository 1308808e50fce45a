#pragma once
// A named set of sprites looked up by sprite name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine::render {

class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // Null when the atlas has no sprite of that name.
  SpritePtr GetSprite(std::string_view spriteName) const;
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  const std::vector<SpritePtr>& sprites() const { return sprites_; }

  // A second sprite of the same name keeps the first (logged); answers the kept one.
  SpritePtr Add(SpritePtr sprite);

 private:
  std::string name_;
  std::vector<SpritePtr> sprites_;
};

using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

}  // namespace engine::render
