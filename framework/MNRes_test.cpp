/*
 * Runs the resource registry and its floating messages inside a real engine. The first fixture
 * fills an MNRes from the content lists, then checks table sizes, the rules that pick a tile set
 * or colour, and what a bad index answers. The second builds a one-panel object pool and steps the
 * engine in fixed frames, following a panel from the pool to the screen and back. Both rely on the
 * engine existing before the first scene object is created.
 */
#include "framework/MNRes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "data/player/SSItemData.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/text/EnumNames.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/MNGame.h"
#include "framework/CvsSimpleAleart.h"
#include "framework/MNObjectPool.h"

namespace {

using engine::SceneObject;

// Based on the source directory macro, so the lists are found whatever the working directory is.
const std::string kContent = std::string(KELVARIS_SOURCE_DIR) + "/content";

// Handed to the engine's constructor, so both paths are set before LoadContentValues() looks up a
// name.
engine::Settings ContentSettings() {
  engine::Settings s;
  s.Set("render.asset_list", kContent + "/art.list");
  s.Set("content.dir", kContent);
  return s;
}

// A null sprite becomes "(none)", so a failed lookup shows as a name mismatch instead of a null
// dereference.
std::string NameOf(const engine::render::SpritePtr& s) { return s ? s->name : "(none)"; }

class MNResTest : public ::testing::Test {
 protected:
  MNResTest() {
    res = SceneObject::Create("MNRes")->AddComponent<MNRes>();
    res->LoadContentValues();
  }

  // Members are built in declaration order: the random source, then the engine, and only then the
  // constructor body that creates scene objects. Keep this order.
  engine::ScopedDefaultRandom random{3};
  engine::Engine eng{ContentSettings()};
  MNRes* res = nullptr;
};

// Pins the sizes of the shipped content. Tables fill up to the first missing name, so a gap in the
// numbering shows here as a short table.
TEST_F(MNResTest, ContentListsFillEveryTable) {
  ASSERT_EQ(MNRes::ins.get(), res);
  for (int set = 1; set <= 6; ++set) EXPECT_EQ(res->TileSet(set).size(), 6u) << set;
  EXPECT_EQ(res->_sprItemList.size(), 25u);
  EXPECT_EQ(res->_sprSetItemList.size(), 25u);
  EXPECT_EQ(res->_sprItemBgList.size(), 6u);
  EXPECT_EQ(res->_sprItemSlotIconList.size(), 5u);
  // Relic names start at 1, so the 33 entries are relics_1 to relics_33, in slots 0 to 32.
  EXPECT_EQ(res->_sprRelicsIconList.size(), 33u);
  EXPECT_EQ(res->_sprPvpRank.size(), 13u);
  EXPECT_EQ(res->_sprHeroThumList.size(), 9u);
  EXPECT_EQ(res->_bgColor.size(), 10u);
  ASSERT_TRUE(res->_gray);
  EXPECT_TRUE(res->_gray->grey);
  ASSERT_EQ(res->_heroSkeletonList.size(), 9u);
  ASSERT_EQ(res->_petSkeletonList.size(), 23u);
  for (const auto& s : res->_heroSkeletonList) EXPECT_TRUE(s);
  for (const auto& s : res->_petSkeletonList) EXPECT_TRUE(s);
  for (const auto& [t, name] : engine::text::EnumNames<eSkillType>().members()) {
    // The two marker values are not required to have an icon; every other skill type is.
    if (t == eSkillType::None || t == eSkillType::SkillEnd) continue;
    EXPECT_TRUE(res->GetSkillIcon(t)) << name;
  }
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(res->GetRelicsSkillIcon(r)) << r;
}

TEST_F(MNResTest, TileSetByStageTypeAndStage) {
  // The main-stage rows fit blocks of 20 stages up to 100, of 50 up to 1000 and of 100 above,
  // cycling through sets 1 to 4. Stage 100: 100 / 20 = 5, 5 mod 4 = 1, set 2. Stage 150: 150 / 50
  // = 3, set 4. Stage 1400: 1400 / 100 = 14, 14 mod 4 = 2, set 3. Other stage types ignore the
  // number.
  struct Case {
    eStageType type;
    int64_t stage;
    int set;
  } cases[] = {
      {eStageType::None, 0, 1},         {eStageType::None, 19, 1},           {eStageType::None, 20, 2},
      {eStageType::None, 40, 3},        {eStageType::None, 79, 4},           {eStageType::None, 80, 1},
      {eStageType::None, 100, 2},       {eStageType::None, 101, 3},          {eStageType::None, 150, 4},
      {eStageType::None, 200, 1},       {eStageType::None, 1000, 1},         {eStageType::None, 1001, 3},
      {eStageType::None, 1400, 3},      {eStageType::CowStage, 55, 1},       {eStageType::PVPRoom, 1, 6},
      {eStageType::PVPRoomMulti, 1, 6}, {eStageType::Training, 1, 6},        {eStageType::Gold, 1, 6},
      {eStageType::ExpStage, 1, 6},     {eStageType::BossEq, 1, 5},          {eStageType::ThunderSkill, 1, 5},
      {eStageType::HalloweenEvent, 1, 5}, {eStageType::ScrollStage, 1, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MNRes::TileSetNumber(c.type, c.stage), c.set) << static_cast<int>(c.type) << " " << c.stage;
  }

  // A new random draw from the current stage's set at every call.
  random.random().ScriptInts({4, 0});
  EXPECT_EQ(NameOf(res->GetRandomTile()), "tile1_4");  // no stage controller: the main line
  MNGame* game = SceneObject::Create("Game")->AddComponent<MNGame>();
  game->_stageType = eStageType::PVPRoom;
  // The second scripted value, 0, picks the first tile, now from set 6 because the stage type
  // changed.
  EXPECT_EQ(NameOf(res->GetRandomTile()), "tile6_0");
  game->_stageType = eStageType::CowStage;
  // Both scripted values are used up, so only the set is checked; rfind with position 0 matches
  // the prefix at the start of the name.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(NameOf(res->GetRandomTile()).rfind("tile1_", 0), 0u);
}

TEST_F(MNResTest, ColourTableAndCheckedIndices) {
  // The index is (stage - 1) mod 10 for these rows: 25 gives 4, and 10, 20 and 1000 give the last
  // colour, 9.
  struct Case {
    int64_t stage;
    int index;
  } cases[] = {{1, 0}, {9, 8}, {10, 9}, {11, 0}, {20, 9}, {25, 4}, {1000, 9}};
  for (const auto& c : cases) EXPECT_EQ(MNRes::BgColorIndex(c.stage), c.index) << c.stage;
  EXPECT_EQ(res->GetBgColor(), res->_bgColor[0]);  // no stage controller

  // The same id 24 is looked up twice; only the grade decides which of the two tables answers.
  SSItemData setItem;
  setItem.grade = 5;
  setItem.idx = 24;
  EXPECT_EQ(NameOf(res->GetItemIcon(setItem)), "setitem_24");
  setItem.grade = 4;
  EXPECT_EQ(NameOf(res->GetItemIcon(setItem)), "item_24");
  EXPECT_EQ(NameOf(res->GetRelicsIcon(33)), "relics_33");
  EXPECT_EQ(res->GetPetSkeleton(23)->name(), "pet_23");
  EXPECT_EQ(res->GetHeroSkeleton(0)->name(), "hero_0");
  EXPECT_EQ(NameOf(res->GetSkillIcon(eSkillType::Cherryblossomblow)), "skill_103");

  // Six lookups just past an end of their tables, each logged once. Relic and pet numbers start at
  // 1, so 0 falls before the first slot.
  engine::LogCapture log;
  EXPECT_FALSE(res->GetItemIcon(25));
  EXPECT_FALSE(res->GetItemGradeBg(-1));
  EXPECT_FALSE(res->GetItemSlotIcon(5));
  EXPECT_FALSE(res->GetRelicsIcon(0));
  EXPECT_FALSE(res->GetPetSkeleton(0));
  EXPECT_FALSE(res->GetHeroSkeleton(9));
  EXPECT_EQ(log.Count("is outside"), 6);
  // The empty-slot mark and names the atlas lacks answer none without a log line.
  EXPECT_FALSE(res->GetSkillIcon(-1));
  EXPECT_FALSE(res->GetRelicsSkillIcon(-1));
  EXPECT_FALSE(res->GetRelicsSkillIcon(7));
  EXPECT_EQ(log.Count("is outside"), 6);
  // With the table emptied even the fallback index 0 is out of range, so the answer is a default
  // colour and one more log line.
  res->_bgColor.clear();
  EXPECT_EQ(res->GetBgColor(), engine::Color());
  EXPECT_EQ(log.Count("outside _bgColor"), 1);
}

// Provides a pool holding a single message panel. The prefab is registered before the pool that
// refers to it by key, and the pool's object is switched on only once the component and its
// entries are in place.
class SimpleAleartTest : public ::testing::Test {
 protected:
  SimpleAleartTest() {
    CvsSimpleAleart::RegisterPrefab();
    SceneObject* obj = SceneObject::Create("ObjectPool");
    obj->SetActive(false);
    pool = obj->AddComponent<MNObjectPool>(
        MNPool::Entries{std::make_shared<PooledObject>(CvsSimpleAleart::kPoolKey, "", 1)});
    obj->SetActive(true);
    engine::Time::SetTimeScale(0.0f);  // a paused game still shows and clears its messages
  }

  // The next panel ShowSimpleAleart takes.
  CvsSimpleAleart* NextPanel() const {
    // Only peeks at the front of the free list; null means that every pooled panel is in use.
    const auto& free = pool->GetPoolItem(CvsSimpleAleart::kPoolKey)->poolList;
    return free.empty() ? nullptr : free.front()->GetComponent<CvsSimpleAleart>();
  }
  // Each frame is 0.05 s, so 7 frames are 0.35 s and 30 frames make up a message's whole 1.5 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Step(0.05f);
  }
  static float Y(const CvsSimpleAleart* p) { return p->_tsImgBg->localPosition().y; }

  engine::Engine eng;
  MNObjectPool* pool = nullptr;
};

TEST_F(SimpleAleartTest, FadesInWaitsRisesAndReturnsOnRealTime) {
  // Taken before the message is shown, because showing it removes the panel from the free list.
  CvsSimpleAleart* panel = NextPanel();
  ASSERT_NE(panel, nullptr);
  MNRes::ShowSimpleAleart("Saved!");
  SceneObject* obj = panel->gameObject();
  EXPECT_TRUE(obj->activeInHierarchy());
  EXPECT_EQ(panel->_txtDesc->text(), "Saved!");
  EXPECT_EQ(panel->_cg->alpha(), 0.0f);

  Frames(7);  // 0.35 s
  EXPECT_FLOAT_EQ(panel->_cg->alpha(), 1.0f);
  Frames(12);  // 0.95 s: the rise begins
  EXPECT_FLOAT_EQ(panel->_cg->alpha(), 1.0f);
  EXPECT_NEAR(Y(panel), 0.0f, 1e-3f);
  Frames(5);  // 1.2 s
  EXPECT_GT(Y(panel), 0.0f);
  EXPECT_LT(Y(panel), 100.0f);
  EXPECT_LT(panel->_cg->alpha(), 1.0f);
  Frames(5);  // 1.45 s: faded out, still rising
  EXPECT_NEAR(panel->_cg->alpha(), 0.0f, 1e-6f);
  EXPECT_TRUE(obj->activeSelf());
  // The last frame ends the rise at 100, switches the panel off, puts it back under the pool's
  // object and makes it the next one to be used.
  Frames(1);  // 1.5 s
  EXPECT_FLOAT_EQ(Y(panel), 100.0f);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_EQ(obj->parent(), pool->gameObject());
  EXPECT_EQ(NextPanel(), panel);
}

TEST_F(SimpleAleartTest, OverlappingMessagesEachKeepTheirOwnPanelAndTiming) {
  CvsSimpleAleart* first = NextPanel();
  MNRes::ShowSimpleAleart("one");
  Frames(4);  // 0.2 s later
  EXPECT_EQ(NextPanel(), nullptr);  // the first is still showing: the pool grows
  MNRes::ShowSimpleAleart("two", 30.0f, 0.0f);
  CvsSimpleAleart* second = nullptr;
  // The pool had no free panel to peek at, so the newly made one is found as the panel that is not
  // the first.
  for (auto* p : engine::FindObjectsOfType<CvsSimpleAleart>()) {
    if (p != first) second = p;
  }
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->_txtDesc->text(), "two");
  EXPECT_EQ(first->_txtDesc->text(), "one");
  EXPECT_FLOAT_EQ(Y(second), 30.0f);

  // 4 + 26 = 30 frames for the first panel but only 26, or 1.3 s, for the second, so just the
  // first has finished.
  Frames(26);  // 1.5 s after the first
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_TRUE(second->gameObject()->activeSelf());
  Frames(4);  // 1.5 s after the second
  EXPECT_FALSE(second->gameObject()->activeSelf());
  // The extra offset of 30 shifts the whole path: it starts at 30 and ends at 30 + 100 = 130.
  EXPECT_FLOAT_EQ(Y(second), 130.0f);
  // The added panel stays in the pool, so both are free for later messages.
  EXPECT_EQ(pool->GetPoolItem(CvsSimpleAleart::kPoolKey)->poolList.size(), 2u);
}

}  // namespace
