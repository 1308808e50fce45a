/*
 * Tests the skill-card draw and its reveal in a lobby whose time is advanced by hand. Grants are
 * started through the menu, a purchase or GrantRandom, and then checked in labels, bars, visible
 * cells, preferences and recorded store writes. Card amounts are compared as lifetime totals,
 * because a grant can raise a level and lower the count toward the next one. Player data carries
 * over within a test, so baselines are read again before each grant that is measured.
 */
#include "screens/PopupGetSkill.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSSkillData.h"
#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/LocalPrefsEx.h"
#include "screens/CvsInven.h"
#include "screens/SkillScreensBuild.h"
#include "testing/LobbyTest.h"

namespace {

using SkillPtr = std::shared_ptr<SSSkillData>;

// Gives the tests card totals, save counts and readings of the panel. Its helpers read the live
// player data, except CopyOf, which returns a detached snapshot.
class PopupGetSkillTest : public kelvaris::testing::LobbyTest {
 protected:
  // Every card a skill has taken: the needs of the levels it passed, then its cards toward the next.
  int32_t TotalCards(eSkillType type) {
    SkillPtr entry = data.GetSkillData(type);
    int32_t total = entry->cnt;
    // Adds back the cards that earlier levels consumed. With needs of 2 and 3, an entry at level 2
    // holding 1 card totals 2 + 3 + 1 = 6.
    for (int32_t lv = 0; lv < entry->lv; ++lv) total += entry->GetNeedCnt(lv);
    return total;
  }
  // Each of the 16 drawable types must have an entry, since TotalCards dereferences what it finds.
  std::map<int32_t, int32_t> AllCards() {
    std::map<int32_t, int32_t> cards;
    for (int32_t type = 0; type < PopupGetSkill::kDrawTypes; ++type) {
      cards[type] = TotalCards(static_cast<eSkillType>(type));
    }
    return cards;
  }
  // Counts skill record writes since the store began recording, so tests compare two readings and
  // do not expect a fixed number.
  int SkillSaves() {
    int n = 0;
    for (const auto& write : lobby.game().secure()->writes()) {
      if (write.kind == engine::StoreWrite::Kind::Set && write.key.starts_with(MNData::kSkillDataKey)) ++n;
    }
    return n;
  }
  // Taken before a grant, this stands for the skill as it was, since later changes to the live
  // entry do not reach it.
  SkillPtr CopyOf(eSkillType type) {
    auto copy = std::make_shared<SSSkillData>();
    copy->CopyFrom(*data.GetSkillData(type));
    return copy;
  }
  int CellsShown() const {
    int n = 0;
    for (const auto& cell : popup->_goCell) n += cell->activeSelf() ? 1 : 0;
    return n;
  }
  std::string Level(size_t i) const { return popup->_txtLevelList[i]->text(); }
  std::string Count(size_t i) const { return popup->_txtCntList[i]->text(); }

  // This initializer runs right after the base fixture's constructor, so the panel must be
  // published by then; publishing it in SetUp would leave this null.
  PopupGetSkill* popup = PopupGetSkill::Instance.get();
};

TEST_F(PopupGetSkillTest, RandomDrawsSplitExactlyTheCardsOverEligibleTypesForEverySeed) {
  struct Case {
    int32_t cnt;
    bool thunder;
  };
  // One card cannot be split, and two is the smallest draw that must be. Thunder draws have four
  // types to choose from, so the larger ones can reach the branch that gives the rest to a type
  // already drawn.
  const Case cases[] = {{1, false}, {2, false}, {10, false}, {110, false}, {2, true}, {10, true}, {40, true}};
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    for (const Case& c : cases) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(c.cnt) + (c.thunder ? " thunder" : ""));
      engine::Random::Default().SetSeed(seed);
      // Earlier draws in the loop have already added cards, so the baseline is read again for each
      // case.
      const auto before = AllCards();
      auto drawn = PopupGetSkill::GrantRandom(c.cnt, c.thunder);
      // An assertion is used because the lines below dereference the result.
      ASSERT_TRUE(drawn);
      ASSERT_EQ(drawn->copies.size(), drawn->counts.size());
      const auto after = AllCards();
      std::map<int32_t, int32_t> shares;
      int32_t sum = 0;
      for (size_t i = 0; i < drawn->copies.size(); ++i) {
        const SSSkillData& copy = *drawn->copies[i];
        // Checked before the share is stored, as the assignment would hide a type that was drawn
        // twice.
        EXPECT_EQ(shares.count(copy.skillType), 0u) << "one share per type";
        shares[copy.skillType] = drawn->counts[i];
        sum += drawn->counts[i];
        EXPECT_GE(drawn->counts[i], 1);
        if (c.thunder) {
          EXPECT_GE(copy.skillType, 12);
          EXPECT_LE(copy.skillType, 15);
        }
      }
      EXPECT_EQ(sum, c.cnt);
      // The first share is always smaller than a count of 2 or more, so a second type must receive
      // something.
      EXPECT_GE(shares.size(), c.cnt >= 2 ? 2u : 1u);
      // Exactly the shares were granted, and each copy is the entry as it stood before.
      for (const auto& [type, cards] : after) {
        const auto share = shares.find(type);
        // Types without a share must show a gain of 0, which catches cards landing on a skill the
        // result does not list.
        EXPECT_EQ(cards - before.at(type), share == shares.end() ? 0 : share->second) << "type " << type;
      }
      for (const auto& copy : drawn->copies) {
        SSSkillData& c0 = *copy;
        int32_t total = c0.cnt;
        for (int32_t lv = 0; lv < c0.lv; ++lv) total += c0.GetNeedCnt(lv);
        EXPECT_EQ(total, before.at(copy->skillType));
      }
    }
  }
}

TEST_F(PopupGetSkillTest, ADrawIsStoredAtTheCallAndZeroOrLessDrawsAsTheRulesSay) {
  ASSERT_NE(popup, nullptr);
  int saves = SkillSaves();
  lobby.menu()->GetRandomSkill(0, false);
  // A draw of 0 is still a successful draw: the grid opens without cells, the flag is set and one
  // save is written.
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(CellsShown(), 0);
  EXPECT_EQ(lobby.PrefInt("SKILL_NEW_NOTI_"), 1);
  EXPECT_EQ(SkillSaves() - saves, 1);

  // Four seconds outlast the 3.35 second delay and the fade, so the next check of the panel's
  // visibility starts from a closed one.
  lobby.Seconds(4.0f);
  ASSERT_FALSE(popup->gameObject()->activeSelf());
  // The flag is lowered so that the negative draw would be noticed if it raised it again.
  LocalPrefsEx::setInt("SKILL_NEW_NOTI_", 0);
  saves = SkillSaves();
  const auto before = AllCards();
  lobby.menu()->GetRandomSkill(-3, false);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(lobby.PrefInt("SKILL_NEW_NOTI_"), 0);
  EXPECT_EQ(SkillSaves(), saves);
  EXPECT_EQ(AllCards(), before);

  // A shop draw: stored at once, shown in as many cells as it has shares.
  lobby.menu()->GetRandomSkill(110, false);
  EXPECT_EQ(SkillSaves() - saves, 1);
  // A draw of 110 cards always splits into at least two shares, while the exact number of cells
  // depends on the random draw.
  EXPECT_GE(CellsShown(), 2);
  EXPECT_LE(CellsShown(), kelvaris::screens::kSkillRevealCells);
  int32_t gained = 0;
  for (const auto& [type, cards] : AllCards()) gained += cards - before.at(type);
  EXPECT_EQ(gained, 110);
}

TEST_F(PopupGetSkillTest, ARevealCrossingTwoLevelsShowsEachLevelWithTheBarRefilledFromZero) {
  // Fire ball: 2 cards for level 1, 3 for level 2, 6 for level 3; 6 cards go 0 → 1 → 2 and 1 over.
  SkillPtr copy = CopyOf(eSkillType::FireBall);
  // The expected labels depend on starting at level 0, so a different starting profile stops the
  // test here.
  ASSERT_EQ(copy->lv, 0);
  data.AddSkillCnt(eSkillType::FireBall, 6);
  lobby.menu()->GetSkillPopup(copy, 6);
  EXPECT_TRUE(popup->_oneRoot->activeSelf());
  EXPECT_FALSE(popup->_multiRoot->activeSelf());
  EXPECT_EQ(popup->_txtLevel->text(), "Lv.0");
  EXPECT_EQ(popup->_txtCnt->text(), "0/2");

  std::vector<std::string> levels{popup->_txtLevel->text()};
  std::vector<float> barAtNewLevel;
  // The reveal waits 0.5 seconds and then takes three steps of 0.5 seconds, so these frames have
  // to cover at least 2 seconds.
  for (int f = 0; f < 50; ++f) {
    lobby.Frames(1);
    // A level is recorded when the label changes, together with the bar's value in that same
    // frame.
    if (popup->_txtLevel->text() != levels.back()) {
      levels.push_back(popup->_txtLevel->text());
      barAtNewLevel.push_back(popup->_sld->value());
    }
  }
  EXPECT_EQ(levels, (std::vector<std::string>{"Lv.0", "Lv.1", "Lv.2"}));
  // The bar is set to 0 on a level-up, but the next step may already have moved it in the sampled
  // frame, so the check asks for less than half and not for exactly 0.
  for (float bar : barAtNewLevel) EXPECT_LT(bar, 0.5f);
  // Of the 6 cards, 2 and then 3 were used up, which leaves 1 toward the need of 6.
  EXPECT_EQ(popup->_txtCnt->text(), "1/6");
  EXPECT_NEAR(popup->_sld->value(), 1.0f / 6.0f, 1e-4f);
  // The reveal stepped a copy of its own: what it was handed still shows the skill before the grant.
  EXPECT_EQ(copy->lv, 0);
  EXPECT_EQ(copy->cnt, 0);
  // The live entry already took the 6 cards through AddSkillCnt, so it reaches level 2 without
  // help from the reveal.
  EXPECT_EQ(data.GetSkillData(eSkillType::FireBall)->lv, 2);
}

// The two skills start at different levels, 1 and 0, so the level label tells which one is on
// screen.
TEST_F(PopupGetSkillTest, ASecondSingleRevealWhileOpenIsNotShownAndThePanelClosesItself) {
  SkillPtr first = CopyOf(eSkillType::AssassinBackStun);
  ASSERT_EQ(first->lv, 1);
  lobby.menu()->GetSkillPopup(first, 1);
  lobby.Frames(2);
  lobby.menu()->GetSkillPopup(CopyOf(eSkillType::FireBall), 1);
  lobby.Frames(2);
  EXPECT_EQ(popup->_txtLevel->text(), "Lv.1");
  // The menu records both requests even though the panel ignored the second.
  EXPECT_EQ(lobby.menu()->skillRewards.size(), 2u);

  // At a little over 3 seconds the close delay has not run out; the further 0.7 seconds cover the
  // rest of it and the fade.
  lobby.Seconds(3.0f);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  lobby.Seconds(0.7f);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  // Once the panel is inactive, the same request is accepted and its level 0 appears.
  lobby.menu()->GetSkillPopup(CopyOf(eSkillType::FireBall), 1);
  EXPECT_EQ(popup->_txtLevel->text(), "Lv.0");
}

TEST_F(PopupGetSkillTest, AListRevealRunsItsCloseActionOnceAndShowsTheFirstCellsOfALongList) {
  std::vector<SkillPtr> shown;
  std::vector<int32_t> counts;
  for (int32_t type = 0; type < 16; ++type) {
    shown.push_back(CopyOf(static_cast<eSkillType>(type)));
    counts.push_back(1);
  }
  // Three passive skills after the 16 drawable ones make 19 entries, more than the grid has cells.
  for (int32_t type : {100, 101, 102}) {
    shown.push_back(CopyOf(static_cast<eSkillType>(type)));
    counts.push_back(1);
  }
  int closed = 0;
  lobby.menu()->GetSkill(shown, counts, [&closed] { ++closed; });
  EXPECT_EQ(CellsShown(), kelvaris::screens::kSkillRevealCells);
  lobby.Seconds(3.0f);
  // The action belongs to the close, so it must not have run before 3.35 seconds.
  EXPECT_EQ(closed, 0);
  lobby.Seconds(1.0f);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(popup->onCloseEvent);

  // Passive skills show no bar.
  lobby.menu()->GetSkill({CopyOf(eSkillType::PassiveMaxMana), CopyOf(eSkillType::FireBall)}, {1, 1});
  // The passive skill comes first and the ordinary one second, which shows that the bar is
  // switched for each cell separately.
  EXPECT_FALSE(popup->_sldList[0]->gameObject()->activeSelf());
  EXPECT_TRUE(popup->_sldList[1]->gameObject()->activeSelf());
  lobby.Seconds(4.0f);
  // The second list came without an action; a count still at 1 shows that the first action was not
  // kept.
  EXPECT_EQ(closed, 1);
}

TEST_F(PopupGetSkillTest, TheThunderPackGrantsItsCardsWithoutTheMenuAndTheRevealShowsThemWithIt) {
  const std::vector<eSkillType> thunder{eSkillType::ThunderBackAttack, eSkillType::ThunderStroke,
                                        eSkillType::ThunderChainBall, eSkillType::ThunderRun};
  // Bought with the menu up: granted, then shown as 50 cards from each entry as it was.
  std::map<eSkillType, int32_t> before;
  for (eSkillType type : thunder) before[type] = TotalCards(type);
  int saves = SkillSaves();
  data.OnCompletePurchase(true, "kelvaris_thunderskillpack_100", "receipt-1", false);
  EXPECT_TRUE(data.IsThunderSkillPackBuy());
  for (eSkillType type : thunder) EXPECT_EQ(TotalCards(type) - before[type], 50);
  EXPECT_GE(SkillSaves() - saves, 1);
  EXPECT_EQ(lobby.menu()->thunderSkillPackGrants, 1);
  EXPECT_EQ(CellsShown(), 4);
  // These labels are read before the first step's delay ends, so they still show the state before
  // the 50 cards.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Level(i), "Lv.0");
  EXPECT_EQ(Count(0), "0/3");
  // The first reveal runs out before the menu is destroyed, so it cannot overlap the second part.
  lobby.Seconds(4.0f);

  // Bought with no menu canvas (a held or restored purchase): the same cards and flag, and stored.
  engine::Object::DestroyImmediate(lobby.menu()->gameObject());
  ASSERT_EQ(CvsInven::ins.get(), nullptr);
  // The first purchase already added 50 cards to each skill, so new baselines are needed.
  for (eSkillType type : thunder) before[type] = TotalCards(type);
  LocalPrefsEx::setInt("SKILL_NEW_NOTI_", 0);
  saves = SkillSaves();
  data.OnCompletePurchase(true, "kelvaris_thunderskillpack_100", "receipt-2", false);
  for (eSkillType type : thunder) EXPECT_EQ(TotalCards(type) - before[type], 50);
  // With no menu to draw a dot, the stored flag is what shows that the new cards were announced.
  EXPECT_EQ(lobby.PrefInt("SKILL_NEW_NOTI_"), 1);
  EXPECT_GE(SkillSaves() - saves, 1);
}

}  // namespace
