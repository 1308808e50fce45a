/*
 * Tests the rules that map icon indices to skills, tie skills to equipped relics and pick an arena
 * rank. The relic rule is tried first on a plain unit without player data, then on a unit whose
 * GetData is overridden to return a prepared MNData. The rank test covers the fallback without
 * spec data.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/units/Entity.h"
#include "data/player/MNData.h"
#include "data/player/SSRelicsData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/StoreSystem.h"
#include "framework/Util.h"

namespace {

using kelvaris::Util;

// Samples from the table: 20 and 24 share one skill, and the index -1 must give None instead of
// reading outside it.
TEST(UtilRulesTest, SetItemSkillTypeFollowsTheIconTable) {
  const std::pair<int, eSkillType> cases[] = {{0, eSkillType::AssassinSpear}, {19, eSkillType::FireBoom},
                                              {20, eSkillType::ThunderRun}, {24, eSkillType::ThunderRun},
                                              {5, eSkillType::AssassinBlow}, {-1, eSkillType::None}};
  for (auto [idx, type] : cases) EXPECT_EQ(Util::GetSetItemSkillType(idx), type) << idx;
}

TEST(UtilRulesTest, HpRelicSkillsNeedTheUnitsData) {
  engine::Engine eng;
  auto* unit = engine::SceneObject::Create("Hero")->AddComponent<Entity>();
  // Only the four set skills can qualify, and only with player data behind the unit.
  for (auto type : {eSkillType::AssassinSpear, eSkillType::AssassinBlow, eSkillType::FireOrb, eSkillType::FireBoom,
                    eSkillType::FireBall, eSkillType::None}) {
    // A plain Entity reaches the data check and fails there, while the null unit fails one step
    // earlier; both must give false without a crash.
    EXPECT_FALSE(Util::IsHpRelicsSkill(type, unit));
    EXPECT_FALSE(Util::IsHpRelicsSkill(type, nullptr));
  }
}

// A unit with the player's data behind it.
class DataUnit : public Entity {
 public:
  MNData* GetData() const override { return data; }
  // The unit does not own this pointer. IsHpRelicsSkill reaches the player's data through GetData
  // alone, so setting it is enough to equip the unit.
  MNData* data = nullptr;
};

TEST(UtilRulesTest, HpRelicSkillsNeedTheirRelicInTheCurrentPreset) {
  engine::Engine eng;
  // The in-memory stores are in place before MNData is created, so what it reads or writes stays
  // inside the test.
  eng.System<engine::StoreSystem>().Use(std::make_shared<engine::MemoryPlainStore>(),
                                        std::make_shared<engine::MemorySecureStore>());
  auto* data = engine::SceneObject::Create("DontDestroyObject")->AddComponent<MNData>();
  auto* unit = engine::SceneObject::Create("Hero")->AddComponent<DataUnit>();
  unit->data = data;
  auto relic = [](int32_t idx) {
    auto r = std::make_shared<SSRelicsData>();
    r->idx = idx;
    r->lv = 1;
    return r;
  };
  const std::pair<eSkillType, int32_t> cases[] = {{eSkillType::AssassinSpear, 23},
                                                  {eSkillType::AssassinBlow, 24},
                                                  {eSkillType::FireOrb, 25},
                                                  {eSkillType::FireBoom, 26}};
  for (auto [skill, idx] : cases) {
    SCOPED_TRACE(idx);
    data->relicsData.slot1 = {relic(idx)};
    // The slot is written directly, so RefreshData follows each change before the lookup reads it.
    data->relicsData.RefreshData();
    // Each relic is checked against all four skills. With 23 equipped, AssassinSpear is true and
    // the other three are false, so a swapped index would show.
    for (auto [other, otherIdx] : cases) EXPECT_EQ(Util::IsHpRelicsSkill(other, unit), other == skill) << otherIdx;
    EXPECT_FALSE(Util::IsHpRelicsSkill(eSkillType::FireBall, unit));
  }

  // Only the current preset counts.
  data->relicsData.slot1 = {};
  // Relic 23 now sits in the second slot while the first is empty, so the skill must not qualify
  // yet.
  data->relicsData.slot2 = {relic(23)};
  data->relicsData.RefreshData();
  EXPECT_FALSE(Util::IsHpRelicsSkill(eSkillType::AssassinSpear, unit));
  // The slot index counts from zero, so 1 makes slot2 the current preset and the same relic starts
  // to count.
  data->itemData.eqSlotIdx = 1;
  data->relicsData.RefreshData();
  EXPECT_TRUE(Util::IsHpRelicsSkill(eSkillType::AssassinSpear, unit));
}

// A fresh engine has no rank data, so the function falls back to 0.
TEST(UtilRulesTest, AiRankWithoutTheSpecStoreIsZero) {
  engine::Engine eng;
  EXPECT_EQ(Util::GetAiRankIdx(), 0);
}

}  // namespace
