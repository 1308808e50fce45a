/*
 * Runs the lobby's currency notice and scroll toast in a lobby fixture and reads back what they
 * switched: texts, icons and whether the panel is active. The tests move the lobby clock
 * themselves with lobby.Seconds, so each close is checked shortly before and shortly after it is
 * due.
 */
#include "screens/PopupGetCurrency.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "screens/PopupGetScroll.h"
#include "testing/LobbyTest.h"

namespace {

class RewardNoticeTest : public kelvaris::testing::LobbyTest {
 protected:
  // The names of the icons shown.
  std::vector<std::string> Icons() const {
    // Names come out in the order of the list below. Comparing with a one-name vector therefore
    // checks that the right icon is on and that the other six are off.
    std::vector<std::string> shown;
    for (const auto* icon : {&popup->goldIcon, &popup->jewelIcon, &popup->scrollIcon, &popup->rbStoneIcon,
                             &popup->petStoneIcon, &popup->eventTokenIcon, &popup->pvpTicketIcon}) {
      if ((*icon)->activeSelf()) shown.push_back((*icon)->name());
    }
    return shown;
  }

  // Initialised after the LobbyTest base is constructed, when the panel should already be
  // published; the first test asserts that it is.
  PopupGetCurrency* popup = PopupGetCurrency::Instance.get();
};

TEST_F(RewardNoticeTest, EachCurrencyShowsItsTitleAndIcon) {
  ASSERT_NE(popup, nullptr);
  // The text rows answer every id with itself.
  const struct {
    RewardType type;
    const char* title;
    const char* icon;
  } cases[] = {{RewardType::GOLD, "800030", "goldIcon"},           {RewardType::JEWEL, "800029", "jewelIcon"},
               {RewardType::RB_STONE, "800054", "rbStoneIcon"},    {RewardType::PET_STONE, "800102", "petStoneIcon"},
               {RewardType::ENHANCE_SCROLL, "800286", "scrollIcon"}, {RewardType::PVP_TICKET, "800287", "pvpTicketIcon"},
               {RewardType::EVENT_TOKEN, "800288", "eventTokenIcon"}};
  // One panel serves all the cases with no closing in between, so each case also checks that the
  // icon before it went off.
  for (const auto& c : cases) {
    popup->Show(c.type, 10);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->title->text(), c.title);
    EXPECT_EQ(popup->count->text(), "x10");
    EXPECT_EQ(Icons(), std::vector<std::string>{c.icon});
  }
}

TEST_F(RewardNoticeTest, UnknownTypeKeepsTheTitleAndShowsNoIcon) {
  popup->Show(RewardType::PVP_TICKET, 10);
  // The first call leaves a known title, so keeping "800287" can be told from an empty title; the
  // count still changes to x3.
  popup->Show(RewardType::WING_8, 3);
  EXPECT_EQ(popup->title->text(), "800287");
  EXPECT_EQ(popup->count->text(), "x3");
  EXPECT_TRUE(Icons().empty());
  EXPECT_TRUE(log.Contains("reward type 1201 is no currency"));
}

TEST_F(RewardNoticeTest, EveryShowingClosesAtItsOwnTime) {
  popup->Show(RewardType::GOLD, 5);
  lobby.Seconds(1.0f);
  popup->Show(RewardType::JEWEL, 6);
  // Now 2.1 s after the first showing and 1.1 s after the second, so neither close is due.
  lobby.Seconds(1.1f);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  // The first showing's close still comes 2.2 s after it.
  lobby.Seconds(0.2f);
  // At 2.3 s the panel is closed although the jewel showing is only 1.3 s old.
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(RewardNoticeTest, ScrollNoticeFadesInAndOut) {
  // This panel is found through the scene, since its Instance is null, as asserted below.
  engine::SceneObject* panel = engine::SceneObject::Find("LobbyPopups")->FindChild("PopupGetScroll");
  ASSERT_NE(panel, nullptr);
  auto* scroll = panel->GetComponent<PopupGetScroll>();
  EXPECT_EQ(PopupGetScroll::Instance.get(), nullptr);
  const int64_t scrolls = data.userData.enhanceScroll;
  scroll->Init(5);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(scroll->_txtCnt->text(), "x5");
  lobby.Seconds(2.1f);
  EXPECT_TRUE(panel->activeSelf());
  lobby.Seconds(0.5f);
  EXPECT_FALSE(panel->activeSelf());
  // The caller grants.
  EXPECT_EQ(data.userData.enhanceScroll, scrolls);
}

}  // namespace
