/*
 * Stores named sprites, atlases, fonts, materials and textures in an engine system, and answers
 * lookups by name. The static Assets methods forward to the registry that Registry() fetches from
 * the engine. List text, whether from the startup setting, a file or a string, goes through
 * AssetRegistry::Load, which splits it into lines and calls the same Add methods that code can
 * call directly. Atlas sprites are held by their SpriteAtlas and not by the sprite table, so the
 * same sprite name may exist in both.
 */
#include "engine/render/Assets.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/ListFile.h"

namespace engine::render {

namespace {

// The transparent std::less<> lets Find search with a string_view without building a std::string.
template <class T>
using NameMap = std::map<std::string, T, std::less<>>;

// Stores made under name, or leaves the existing entry and logs. Callers must use the returned
// pointer, because on a duplicate it is the earlier object and made is discarded.
template <class T>
T Keep(NameMap<T>& map, const std::string& name, T made, const char* kind) {
  auto [it, inserted] = map.emplace(name, std::move(made));
  if (!inserted) Debug::LogWarning(std::string("duplicate ") + kind + " name kept first: " + name);
  return it->second;
}

template <class T>
T Find(const NameMap<T>& map, std::string_view name) {
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second;
}

SpritePtr MakeSprite(std::string name, Vector2 size, float ppu, std::string atlas) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->size = size;
  // Zero, negative and NaN values all fail this test and fall back to 100.
  s->pixelsPerUnit = ppu > 0.0f ? ppu : 100.0f;
  s->atlas = std::move(atlas);
  return s;
}

class AssetRegistry : public EngineSystem {
 public:
  // The maps are already constructed when this body runs, so Load can fill them. An unreadable
  // list leaves the registry empty.
  explicit AssetRegistry(Engine& engine) {
    std::string list = engine.settings().GetString("render.asset_list");
    if (!list.empty()) {
      if (auto text = detail::ReadListFile(list)) Load(*text, list);
    }
  }

  SpritePtr AddSprite(std::string name, Vector2 size, float ppu) {
    return Keep(sprites, name, MakeSprite(name, size, ppu, ""), "sprite");
  }
  // Unlike the other Add methods this is get-or-create: repeating a name is normal, since each
  // atlas line of a list names its atlas, and nothing is logged.
  SpriteAtlasPtr AddAtlas(std::string name) {
    auto it = atlases.find(name);
    if (it != atlases.end()) return it->second;
    auto atlas = std::make_shared<SpriteAtlas>(name);
    atlases.emplace(std::move(name), atlas);
    return atlas;
  }
  SpritePtr AddAtlasSprite(std::string_view atlas, std::string name, Vector2 size, float ppu) {
    SpriteAtlasPtr a = AddAtlas(std::string(atlas));
    return a->Add(MakeSprite(std::move(name), size, ppu, a->name()));
  }
  FontPtr AddFont(std::string name) {
    auto f = std::make_shared<Font>();
    f->name = name;
    return Keep<FontPtr>(fonts, name, f, "font");
  }
  MaterialPtr AddMaterial(std::string name, bool grey) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->grey = grey;
    return Keep<MaterialPtr>(materials, name, m, "material");
  }
  TexturePtr AddTexture(std::string name, int width, int height) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = width;
    t->height = height;
    return Keep<TexturePtr>(textures, name, t, "texture");
  }

  int Load(std::string_view text, std::string_view origin);

  NameMap<SpritePtr> sprites;
  NameMap<SpriteAtlasPtr> atlases;
  NameMap<FontPtr> fonts;
  NameMap<MaterialPtr> materials;
  NameMap<TexturePtr> textures;
};

// Looked up on each call and not cached, so that a later engine gets its own registry.
AssetRegistry& Registry() { return Engine::Require().System<AssetRegistry>(); }

// Returns the number of well-formed lines. A duplicate name still counts, although Keep or
// SpriteAtlas::Add retains the first object.
int AssetRegistry::Load(std::string_view text, std::string_view origin) {
  int taken = 0;
  detail::ForEachListLine(text, [&](int lineNo, const std::vector<std::string_view>& f) {
    // Returning bad() leaves only the lambda for this line; the count is not raised and reading
    // goes on with the next line.
    auto bad = [&] {
      Debug::LogWarning(std::string(origin) + ":" + std::to_string(lineNo) + ": malformed entry skipped");
    };
    std::string_view kind = f[0];
    // A missing field and an unparsable one both give nullopt, so callers need a single check.
    auto num = [&](size_t i) { return i < f.size() ? detail::ParseListFloat(f[i]) : std::nullopt; };
    if (kind == "sprite" && (f.size() == 4 || f.size() == 5)) {
      auto w = num(2), h = num(3);
      auto ppu = f.size() == 5 ? num(4) : std::optional<float>(100.0f);
      if (!w || !h || !ppu) return bad();
      AddSprite(std::string(f[1]), {*w, *h}, *ppu);
    } else if (kind == "atlas" && (f.size() == 5 || f.size() == 6)) {
      auto w = num(3), h = num(4);
      auto ppu = f.size() == 6 ? num(5) : std::optional<float>(100.0f);
      // Checked before AddAtlasSprite, so a malformed line does not leave an empty atlas behind.
      if (!w || !h || !ppu) return bad();
      AddAtlasSprite(f[1], std::string(f[2]), {*w, *h}, *ppu);
    } else if (kind == "font" && f.size() == 2) {
      AddFont(std::string(f[1]));
    } else if (kind == "material" && (f.size() == 2 || (f.size() == 3 && f[2] == "grey"))) {
      AddMaterial(std::string(f[1]), f.size() == 3);
    } else if (kind == "texture" && f.size() == 4) {
      auto w = detail::ParseListInt(f[2]), h = detail::ParseListInt(f[3]);
      // Zero is accepted as a texture dimension; negative values are refused.
      if (!w || !h || *w < 0 || *h < 0) return bad();
      AddTexture(std::string(f[1]), *w, *h);
    } else {
      return bad();
    }
    ++taken;
  });
  return taken;
}

}  // namespace

SpritePtr SpriteAtlas::GetSprite(std::string_view spriteName) const {
  for (const auto& s : sprites_) {
    if (s->name == spriteName) return s;
  }
  return nullptr;
}

// Names are unique within one atlas. On a clash the caller gets the sprite already held, and null
// is passed back without being stored.
SpritePtr SpriteAtlas::Add(SpritePtr sprite) {
  if (!sprite) return nullptr;
  if (SpritePtr existing = GetSprite(sprite->name)) {
    Debug::LogWarning("duplicate sprite in atlas " + name_ + " kept first: " + sprite->name);
    return existing;
  }
  sprites_.push_back(sprite);
  return sprite;
}

SpritePtr Assets::AddSprite(std::string name, Vector2 size, float pixelsPerUnit) {
  return Registry().AddSprite(std::move(name), size, pixelsPerUnit);
}
// Atlas sprites are not found here; reach them through FindAtlas and GetSprite.
SpritePtr Assets::FindSprite(std::string_view name) { return Find(Registry().sprites, name); }

SpriteAtlasPtr Assets::AddAtlas(std::string name) { return Registry().AddAtlas(std::move(name)); }
SpriteAtlasPtr Assets::FindAtlas(std::string_view name) { return Find(Registry().atlases, name); }
SpritePtr Assets::AddAtlasSprite(std::string_view atlas, std::string name, Vector2 size, float pixelsPerUnit) {
  return Registry().AddAtlasSprite(atlas, std::move(name), size, pixelsPerUnit);
}

FontPtr Assets::AddFont(std::string name) { return Registry().AddFont(std::move(name)); }
FontPtr Assets::FindFont(std::string_view name) { return Find(Registry().fonts, name); }

MaterialPtr Assets::AddMaterial(std::string name, bool grey) { return Registry().AddMaterial(std::move(name), grey); }
MaterialPtr Assets::FindMaterial(std::string_view name) { return Find(Registry().materials, name); }

TexturePtr Assets::AddTexture(std::string name, int width, int height) {
  return Registry().AddTexture(std::move(name), width, height);
}
TexturePtr Assets::FindTexture(std::string_view name) { return Find(Registry().textures, name); }

bool Assets::LoadListFile(const std::string& path) {
  auto text = detail::ReadListFile(path);
  // False means only that the file could not be read. Malformed lines still give true, as the
  // count from Load is dropped.
  if (!text) return false;
  Registry().Load(*text, path);
  return true;
}

int Assets::LoadList(std::string_view text, std::string_view origin) { return Registry().Load(text, origin); }

}  // namespace engine::render
