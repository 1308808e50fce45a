/*
 * Fills lists of sprites, skeletons and colours by registry name, then answers lookups into them
 * by index, type or stage. LoadContentValues has to run before the getters: until then the lists
 * are empty, and a lookup logs an error and answers an empty value. Tiles and background colours
 * follow the current stage type and wave, read from MNGame and MNData at each call. The word
 * filter is built on first use, and floating messages are shown on panels popped from
 * MNObjectPool.
 */
#include "framework/MNRes.h"

#include <string>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/random/Random.h"
#include "engine/render/Assets.h"
#include "flow/MNGame.h"
#include "framework/CvsSimpleAleart.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"
#include "online/ChatFilter/SlangFilter.h"

namespace {

// Counts, not last numbers: the names run from hero_0 to hero_8 and from pet_1 to pet_23.
constexpr int kHeroCount = 9;
constexpr int kPetCount = 23;

// A bad index is logged with the table's name and answers a default-constructed element, which is
// null for the pointer lists. The index is 64-bit so that callers can subtract from an int without
// overflow.
template <class List>
typename List::value_type At(const List& list, int64_t index, const char* table) {
  if (index < 0 || index >= static_cast<int64_t>(list.size())) {
    Debug::LogError(std::string("MNRes: index ") + std::to_string(index) + " is outside " + table + " (" +
                    std::to_string(list.size()) + ")");
    return {};
  }
  return list[static_cast<size_t>(index)];
}

// "prefix0", "prefix1" ... from `first` up to the first name the registry lacks.
MNRes::Sprites NumberedSprites(const std::string& prefix, int first) {
  MNRes::Sprites out;
  // A gap in the numbering ends the list: with item_0, item_1 and item_3 registered, only the
  // first two are loaded. Position i therefore always holds number first + i.
  for (int i = first;; ++i) {
    engine::render::SpritePtr s = engine::render::Assets::FindSprite(prefix + std::to_string(i));
    if (!s) break;
    out.push_back(std::move(s));
  }
  return out;
}

MNRes::Skeletons NumberedSkeletons(const std::string& prefix, int first, int count) {
  auto& library = engine::Engine::Require().System<engine::SkeletonLibrary>();
  MNRes::Skeletons out;
  // Whatever the library answers is stored, so positions keep matching the numbers.
  for (int i = first; i < first + count; ++i) out.push_back(library.Get(prefix + std::to_string(i)));
  return out;
}

engine::render::SpritePtr AtlasSprite(const engine::render::SpriteAtlasPtr& atlas, const std::string& name) {
  return atlas ? atlas->GetSprite(name) : nullptr;
}

}  // namespace

MNRes::MNRes() = default;
MNRes::~MNRes() = default;

void MNRes::Awake() { ins = this; }

void MNRes::LoadContentValues() {
  using engine::render::Assets;
  Sprites* tiles[] = {&_sprTileList1, &_sprTileList2, &_sprTileList3,
                      &_sprTileList4, &_sprTileList5, &_sprTileList6};
  // The sets count from 1 and the array from 0, so tiles[0] takes tile1_0, tile1_1 and so on.
  for (int set = 1; set <= 6; ++set) *tiles[set - 1] = NumberedSprites("tile" + std::to_string(set) + "_", 0);
  _sprItemList = NumberedSprites("item_", 0);
  _sprSetItemList = NumberedSprites("setitem_", 0);
  _sprItemBgList = NumberedSprites("itembg_", 0);
  _sprItemSlotIconList = NumberedSprites("itemslot_", 0);
  _sprRelicsIconList = NumberedSprites("relics_", 1);
  _sprPvpRank = NumberedSprites("pvprank_", 0);
  _sprHeroThumList = NumberedSprites("herothum_", 0);
  skillAtlas = Assets::FindAtlas("SkillAtlas");
  _gray = Assets::FindMaterial("Gray");
  _heroSkeletonList = NumberedSkeletons("hero_", 0, kHeroCount);
  _petSkeletonList = NumberedSkeletons("pet_", 1, kPetCount);
  using C = engine::Color;
  // Stage backgrounds 1..10 of every ten stages.
  _bgColor = {C::FromBytes(38, 52, 74),  C::FromBytes(52, 70, 58),  C::FromBytes(74, 58, 44),
              C::FromBytes(60, 44, 72),  C::FromBytes(40, 66, 78),  C::FromBytes(78, 48, 48),
              C::FromBytes(48, 60, 40),  C::FromBytes(70, 66, 44),  C::FromBytes(44, 48, 80),
              C::FromBytes(30, 30, 36)};
  // Colour classes 0..4: none, assassin, fire, thunder, passives and the blossom strike.
  _skillColor = {C::white(), C::FromBytes(176, 96, 255), C::FromBytes(255, 104, 48), C::FromBytes(80, 200, 255),
                 C::FromBytes(255, 214, 90)};
  // Rank families 0..4.
  _pvpRankColor = {C::FromBytes(205, 127, 50), C::FromBytes(192, 192, 192), C::FromBytes(255, 215, 0),
                   C::FromBytes(80, 220, 200), C::FromBytes(255, 90, 120)};
}

engine::render::SpritePtr MNRes::GetItemIcon(const SSItemData& item) const {
  // Grade 5 items have their own icon list, and idx then counts within that list.
  if (item.grade == 5) return At(_sprSetItemList, item.idx, "_sprSetItemList");
  return At(_sprItemList, item.idx, "_sprItemList");
}

engine::render::SpritePtr MNRes::GetItemIcon(int itemType) const { return At(_sprItemList, itemType, "_sprItemList"); }

engine::render::SpritePtr MNRes::GetItemGradeBg(int grade) const { return At(_sprItemBgList, grade, "_sprItemBgList"); }

engine::render::SpritePtr MNRes::GetItemSlotIcon(int itemType) const {
  return At(_sprItemSlotIconList, itemType, "_sprItemSlotIconList");
}

engine::render::SpritePtr MNRes::GetRelicsIcon(int idx) const {
  // The list starts at relics_1, so idx 1 reads position 0. An idx of 0 becomes -1 and is logged
  // as outside.
  return At(_sprRelicsIconList, int64_t{idx} - 1, "_sprRelicsIconList");
}

engine::render::SpritePtr MNRes::GetRelicsSkillIcon(int idx) const {
  // -1 answers null without touching the atlas or the log.
  if (idx == -1) return nullptr;
  return AtlasSprite(skillAtlas, "r" + std::to_string(idx));
}

// Icons are named by skill type, so the id is first turned into its type through the player data;
// without that store there is no icon.
engine::render::SpritePtr MNRes::GetSkillIcon(int skillId) const {
  if (skillId == -1) return nullptr;
  MNData* data = MNData::ins.get();
  if (!data) return nullptr;
  return GetSkillIcon(data->GetSkillType(skillId));
}

engine::render::SpritePtr MNRes::GetSkillIcon(eSkillType skillType) const {
  return AtlasSprite(skillAtlas, "skill_" + std::to_string(static_cast<int32_t>(skillType)));
}

std::shared_ptr<const engine::SkeletonData> MNRes::GetHeroSkeleton(int idx) const {
  return At(_heroSkeletonList, idx, "_heroSkeletonList");
}

std::shared_ptr<const engine::SkeletonData> MNRes::GetPetSkeleton(int idx) const {
  return At(_petSkeletonList, int64_t{idx} - 1, "_petSkeletonList");
}

int MNRes::TileSetNumber(eStageType stageType, int64_t stage) {
  switch (stageType) {
    case eStageType::CowStage:
      return 1;
    case eStageType::PVPRoom:
    case eStageType::PVPRoomMulti:
      return 6;
    case eStageType::BossEq:
    case eStageType::ThunderSkill:
    case eStageType::HalloweenEvent:
    case eStageType::ScrollStage:
      return 5;
    // Only this type goes on to the stage formula below; types not listed take set 6.
    case eStageType::None:
      break;
    default:
      return 6;
  }
  // The sets change every 20 stages up to 100, every 50 up to 1000, then every 100, cycling
  // through 1 to 4. Stage 45 gives k = 2 and set 3; stage 100 gives k = 5 and set 2; stage 101
  // gives k = 2 and set 3.
  const int64_t k = stage <= 100 ? stage / 20 : stage <= 1000 ? stage / 50 : stage / 100;
  return static_cast<int>(1 + k % 4);
}

const MNRes::Sprites& MNRes::TileSet(int number) const {
  // Static, because the function returns a reference that must outlive the call.
  static const Sprites kNone;
  switch (number) {
    case 1:
      return _sprTileList1;
    case 2:
      return _sprTileList2;
    case 3:
      return _sprTileList3;
    case 4:
      return _sprTileList4;
    case 5:
      return _sprTileList5;
    case 6:
      return _sprTileList6;
    default:
      return kNone;
  }
}

engine::render::SpritePtr MNRes::GetRandomTile() const {
  // Without a stage controller or a player-data store: the main line at its start.
  MNGame* game = MNGame::ins.get();
  MNData* data = MNData::ins.get();
  const eStageType type = game ? game->_stageType : eStageType::None;
  const int64_t stage = data ? data->GetWave() : 0;
  const Sprites& tiles = TileSet(TileSetNumber(type, stage));
  // An empty set has no index to draw, so it is caught before the random pick.
  if (tiles.empty()) {
    Debug::LogError("MNRes: tile set " + std::to_string(TileSetNumber(type, stage)) + " is empty");
    return nullptr;
  }
  return tiles[static_cast<size_t>(engine::Random::Default().Range(0, static_cast<int>(tiles.size())))];
}

int MNRes::BgColorIndex(int64_t stage) {
  // Stage 1 gives 0, stage 10 gives 9 and stage 11 gives 0 again. Stage 0 also gives 9.
  const int64_t r = stage % 10;
  return static_cast<int>(r == 0 ? 9 : r - 1);
}

engine::Color MNRes::GetBgColor() const {
  // Without a stage controller the first colour is used; with one but no player data, stage 0
  // picks the last.
  if (!MNGame::ins) return At(_bgColor, 0, "_bgColor");
  MNData* data = MNData::ins.get();
  return At(_bgColor, BgColorIndex(data ? data->GetWave() : 0), "_bgColor");
}

ChatFilter::SlangFilter& MNRes::TextFilter() {
  if (slangFilter) return *slangFilter;
  // Stored before the list is deciphered, so after a failure the empty filter stays and later
  // calls return it without trying again.
  slangFilter = std::make_unique<ChatFilter::SlangFilter>();
  std::optional<std::string> key = kelvaris::Util::TextCipherKey();
  std::optional<std::string> words = key ? kelvaris::Util::Decrypt(nameFilter, *key) : std::nullopt;
  if (!words) {
    Debug::LogError("MNRes: the forbidden-word list cannot be deciphered");
    return *slangFilter;
  }
  size_t start = 0;
  // Splits at single blanks. For "ab cd" the first pass adds "ab" and moves start to 3, the second
  // adds "cd" and moves it to 6, past the size of 5, which ends the loop.
  while (start <= words->size()) {
    size_t blank = words->find(' ', start);
    if (blank == std::string::npos) blank = words->size();
    slangFilter->AddSlang(words->substr(start, blank - start));
    start = blank + 1;
  }
  return *slangFilter;
}

void MNRes::ShowSimpleAleart(std::string txt, float addPosY, float delay) {
  // Listeners get the text first, so they hear it even when no panel can be shown.
  onSimpleAleart.Invoke(txt);
  MNObjectPool* pool = MNObjectPool::instance.get();
  engine::SceneObject* obj = pool ? pool->PopFromPool(CvsSimpleAleart::kPoolKey, nullptr) : nullptr;
  if (!obj) {
    Debug::LogError("MNRes: no floating-message panel to show: " + txt);
    return;
  }
  obj->SetActive(true);
  auto* panel = obj->GetComponent<CvsSimpleAleart>();
  if (!panel) {
    Debug::LogError("MNRes: the floating-message panel has no CvsSimpleAleart");
    // Given back under the pool, so the copy returns to the free list.
    pool->PushToPool(CvsSimpleAleart::kPoolKey, obj, nullptr);
    return;
  }
  // The text is moved only here, after its last other use.
  panel->SetText(std::move(txt));
  panel->Init(addPosY, delay);
}
