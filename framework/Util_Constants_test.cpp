/*
 * Compares the lookup tables of Util with literal values and with each other, so that a table
 * changed without its partner fails. Set items are followed from item to skill and back to the
 * skill's table, and the product ids gathered by one helper are each looked up in the KRW price
 * list. Those tests run without an engine; the store price and video link tests create one,
 * because their lookups read the store catalogue and the settings.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "framework/Util.h"
#include "sdk/IAPManager.h"

using kelvaris::Util;

namespace {

TEST(UtilConstantsTest, SetItemTables) {
  // The rows sit on the borders: 19 is the last item dealt by modulo, 20 the first that goes to
  // skill 15, 99 lies past the last real item, and -1 has no skill.
  struct Case {
    int itemIdx;
    int skill;
  } cases[] = {{0, 2}, {1, 5}, {2, 8}, {3, 11}, {16, 2}, {19, 11}, {20, 15}, {24, 15}, {99, 15}, {-1, -1}};
  for (const auto& c : cases) EXPECT_EQ(Util::GetSetItemSkillIndex(c.itemIdx), c.skill) << c.itemIdx;

  const auto* set5 = Util::GetSetItemIndexArray(5);
  ASSERT_NE(set5, nullptr);
  EXPECT_EQ(*set5, (Util::SetItemIndices{1, 5, 9, 13, 17, 17}));
  EXPECT_EQ(set5, &Util::SET_ITEM_IDX_5);  // the table itself, not a copy
  EXPECT_EQ(Util::GetSetItemIndexArray(15), &Util::SET_ITEM_IDX_15);
  EXPECT_EQ(Util::GetSetItemIndexArray(3), nullptr);
  EXPECT_EQ(Util::GetSetItemIndexArray(0), nullptr);

  // Every set item 0..24 sits in the table of its own set skill.
  for (int item = 0; item < 25; ++item) {
    // Item 7 gives 7 % 4 = 3, so skill 11, whose table {3, 7, 11, 15, 19, 19} holds it. The
    // assertion below stops the test before a null table is read.
    const auto* set = Util::GetSetItemIndexArray(Util::GetSetItemSkillIndex(item));
    ASSERT_NE(set, nullptr) << item;
    EXPECT_NE(std::find(set->begin(), set->end(), item), set->end()) << item;
  }
}

TEST(UtilConstantsTest, HeroGradesAndRewardCounts) {
  // The zeros at both ends stand for indexes 0 and 9, just outside the eight heroes.
  const int grades[] = {0, 2, 2, 1, 3, 2, 2, 2, 4, 0};  // heroes 0..9
  for (int hero = 0; hero < 10; ++hero) EXPECT_EQ(Util::GetHeroGrade(hero), grades[hero]) << hero;
  EXPECT_EQ(Util::GetHeroGrade(-1), 0);

  // Rows 0 and 1 agree for halloween and scroll, which treat 0 specially, but differ for thunder
  // and needScroll, which add a fixed amount: 10 * 1 + 10 = 20 and 5 * 1 + 5 = 10.
  struct Case {
    int diff, halloween, scroll, thunder, needScroll;
  } cases[] = {{0, 10, 10, 10, 5}, {1, 10, 10, 20, 10}, {2, 20, 20, 30, 15}, {3, 30, 30, 40, 20}};
  for (const auto& c : cases) {
    EXPECT_EQ(Util::GetHalloweenCnt(c.diff), c.halloween) << c.diff;
    EXPECT_EQ(Util::GetScrollCnt(c.diff), c.scroll) << c.diff;
    EXPECT_EQ(Util::GetThunderStageSkillCnt(c.diff), c.thunder) << c.diff;
    EXPECT_EQ(Util::GetNeedScrollCnt(c.diff), c.needScroll) << c.diff;
  }
  EXPECT_EQ(Util::GetTimeScale(), 1.0f);
}

// Kept by hand: 14 single ids, four lists of three and one of four make the 30 expected below. A
// new product id must be added here and to that count, or its price goes unchecked.
std::vector<std::string_view> AllProductIds() {
  std::vector<std::string_view> ids = {
      Util::kelvaris_startpack_100,        Util::kelvaris_startpack_50,     Util::kelvaris_hero_1_100,
      Util::kelvaris_hero_2_100,           Util::kelvaris_hero_4_100,       Util::kelvaris_hero_8_100,
      Util::kelvaris_wing_8_100,           Util::kelvaris_growpack_100,     Util::kelvaris_thunderpack_100,
      Util::kelvaris_thunderskillpack_100, Util::kelvaris_petpack_100,      Util::kelvaris_skillpack_100,
      Util::kelvaris_relicspack_100,       Util::kelvaris_halloweenpack_100};
  // These four arrays share one type, so their addresses fit one loop; the hero sale list has four
  // entries, a different type, and is added separately.
  for (const auto* list : {&Util::kelvaris_jewel, &Util::kelvaris_jewel_sale, &Util::kelvaris_dayjewel_100_List,
                           &Util::kelvaris_AdsRemove_100_List}) {
    ids.insert(ids.end(), list->begin(), list->end());
  }
  ids.insert(ids.end(), Util::kelvaris_hero_sale_list.begin(), Util::kelvaris_hero_sale_list.end());
  return ids;
}

TEST(UtilConstantsTest, ProductIdsAndKrwPrices) {
  auto ids = AllProductIds();
  // The set drops repeats, so an id used for two products would make it smaller than the vector.
  std::set<std::string_view> distinct(ids.begin(), ids.end());
  EXPECT_EQ(ids.size(), 30u);
  EXPECT_EQ(distinct.size(), 30u);
  for (auto id : ids) {
    EXPECT_TRUE(id.starts_with("kelvaris_")) << id;
    EXPECT_TRUE(id.ends_with("_100") || id.ends_with("_50")) << id;
    EXPECT_GT(Util::GetIapPriceKRW(id), 0) << id;  // every held id has a KRW price
  }
  // The last three ids miss because the match is exact: other case, a trailing blank, and no text.
  struct Case {
    std::string_view pid;
    int krw;
  } cases[] = {{"kelvaris_jewel_2_50", 12000}, {"kelvaris_jewel_2_100", 12000},       {"kelvaris_startpack_50", 3500},
               {"kelvaris_hero_8_100", 36000}, {"kelvaris_halloweenpack_100", 24000}, {"kelvaris_jewel7day_100", 9800},
               {"KELVARIS_JEWEL_2_50", 0},     {"kelvaris_jewel_2_50 ", 0},           {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(Util::GetIapPriceKRW(c.pid), c.krw) << c.pid;
  // Exact float comparison works here because both sides come from the same literals.
  EXPECT_EQ(Util::kelvaris_hero_sale_list_price, (std::array<float, 4>{4.99f, 4.99f, 1.99f, 9.99f}));
  EXPECT_EQ(Util::kelvaris_jewelday_100_Price_List, Util::kelvaris_AdsRemove_100_Price_List);
}

TEST(UtilConstantsTest, InAppPriceComesFromTheStoreCatalogueOnly) {
  // Has to run before eng exists, as it covers the path without an engine.
  EXPECT_EQ(Util::GetInAppPriceStr("kelvaris_jewel_1_100"), "");  // no engine: no store
  engine::Engine eng;
  EXPECT_EQ(Util::GetInAppPriceStr("kelvaris_jewel_1_100"), "");  // the store has not answered
  // Fills the catalogue directly, in place of a store answer; only this id is listed, so the
  // others below stay empty.
  Zandrel::IAPManager::Instance().localizedPriceNameDic["kelvaris_jewel_1_100"] = "₩2,400";
  EXPECT_EQ(Util::GetInAppPriceStr("kelvaris_jewel_1_100"), "₩2,400");
  EXPECT_EQ(Util::GetInAppPriceStr("kelvaris_jewel_2_100"), "");
  EXPECT_EQ(Util::GetInAppPriceStr("KELVARIS_JEWEL_1_100"), "");
}

TEST(UtilConstantsTest, SetItemVideoLinksAreSettings) {
  engine::Settings settings;
  // Only skill 11 gets a link, which separates the three outcomes: a link, an empty text and no
  // value.
  settings.Set("framework.set_item_video.11", "https://video.example.com/set-11");
  engine::Engine eng(settings);
  EXPECT_EQ(Util::GetSetItemYoutubeLink(11), "https://video.example.com/set-11");
  EXPECT_EQ(Util::GetSetItemYoutubeLink(2), "");  // a set skill without a configured link
  EXPECT_EQ(Util::GetSetItemYoutubeLink(3), std::nullopt);
}

}  // namespace
