#pragma once
// The lobby scene's resource registry: the art that code picks at run time (item, slot, relic and skill
// icons, rank emblems and colours, hero thumbnails, hero and pet skeletons, the six ground-tile sets,
// background colours, the grey material) and the floating message. Reached through MNRes::ins.
//
// The tables are scene values: LoadContentValues() fills them from the content lists (see
// content/README.md for the names), or a scene fills them itself. Every index is checked: one outside
// its table answers null and is logged.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/spec/eSkillType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "flow/eStageType.h"

namespace engine {
class SkeletonData;
}
namespace ChatFilter {
class SlangFilter;
}
struct SSItemData;

class MNRes : public engine::Component {
 public:
  using Sprites = std::vector<engine::render::SpritePtr>;
  using Skeletons = std::vector<std::shared_ptr<const engine::SkeletonData>>;

  MNRes();
  ~MNRes() override;

  // The forbidden-word list, enciphered (Base64 of AES-128-CBC under the text cipher key).
  std::string nameFilter;
  // Built on the first use of TextFilter().
  std::unique_ptr<ChatFilter::SlangFilter> slangFilter;

  // The live registry; the last one created wins.
  static inline engine::Ref<MNRes> ins;

  // Ground-tile sets 1..6 (see TileSetNumber).
  Sprites _sprTileList1, _sprTileList2, _sprTileList3, _sprTileList4, _sprTileList5, _sprTileList6;
  Sprites _sprItemList;          // by spec item id, grades 0..4
  Sprites _sprSetItemList;       // by spec item id, grade 5
  Sprites _sprItemBgList;        // by grade
  Sprites _sprItemSlotIconList;  // by equipment type
  Sprites _sprRelicsIconList;    // by relic index - 1
  std::vector<engine::Color> _bgColor;  // ten colours (see BgColorIndex)
  engine::render::MaterialPtr _gray;    // on disabled buttons and locked slots
  // "skill_" + skill-type number, "r" + relic-skill index.
  engine::render::SpriteAtlasPtr skillAtlas;
  Sprites _sprPvpRank;                      // by PvP spec id
  Skeletons _heroSkeletonList;              // by hero index
  Skeletons _petSkeletonList;               // by pet index - 1
  std::vector<engine::Color> _skillColor;   // by a skill's colour class
  std::vector<engine::Color> _pvpRankColor;  // by PvP rank family
  Sprites _sprHeroThumList;                 // by hero index

  // Fills every table from the engine's asset registry and skeleton library by the content names:
  // loose sprites "tile<set>_<i>", "item_<id>", "setitem_<id>", "itembg_<grade>", "itemslot_<type>",
  // "relics_<idx>", "pvprank_<id>", "herothum_<hero>" (each table from 0, or 1 for relics, up to the first
  // missing name), the atlas "SkillAtlas", the material "Gray", skeletons "hero_0".."hero_8" and
  // "pet_1".."pet_23", and the colours.
  void LoadContentValues();

  // Grades 0..4 from _sprItemList, grade 5 (set item) from _sprSetItemList, by the item's spec id.
  engine::render::SpritePtr GetItemIcon(const SSItemData& item) const;
  engine::render::SpritePtr GetItemIcon(int itemType) const;
  engine::render::SpritePtr GetItemGradeBg(int grade) const;
  engine::render::SpritePtr GetItemSlotIcon(int itemType) const;
  engine::render::SpritePtr GetRelicsIcon(int idx) const;
  // Null for -1 (an empty slot); else the atlas sprite "r" + idx.
  engine::render::SpritePtr GetRelicsSkillIcon(int idx) const;
  // Null for -1; else the atlas sprite "skill_" + the skill type of the spec skill id.
  engine::render::SpritePtr GetSkillIcon(int skillId) const;
  // The atlas sprite "skill_" + the type's number.
  engine::render::SpritePtr GetSkillIcon(eSkillType skillType) const;
  std::shared_ptr<const engine::SkeletonData> GetHeroSkeleton(int idx) const;
  std::shared_ptr<const engine::SkeletonData> GetPetSkeleton(int idx) const;
  // A random tile of the set the current stage uses (a new draw at every call).
  engine::render::SpritePtr GetRandomTile() const;
  // The background colour of the current stage; the first colour without a stage controller.
  engine::Color GetBgColor() const;
  // The word filter, built on first use from nameFilter; empty when the list cannot be deciphered.
  ChatFilter::SlangFilter& TextFilter();

  // Shows the floating message txt from the pooled panel; returns at once. Each call shows its own
  // panel, so quick successive messages overlap at the same spot.
  static void ShowSimpleAleart(std::string txt, float addPosY = 0.0f, float delay = 0.0f);
  // Every floating message asked for, with its text, before it shows (the lobby tests' log).
  static inline engine::Event<const std::string&> onSimpleAleart;

  // The ground-tile set 1..6 of a stage type; on the main stages (None) by the stage number.
  static int TileSetNumber(eStageType stageType, int64_t stage);
  // The index into _bgColor of a stage number: stage mod 10 = 0 gives 9, 1..9 give 0..8.
  static int BgColorIndex(int64_t stage);

  const Sprites& TileSet(int number) const;

 protected:
  void Awake() override;
};
