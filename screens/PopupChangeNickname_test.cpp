/*
 * Drives the nickname dialog through the lobby's own interface, by clicks and typed text, against
 * a fake server. The tests check the device rules and their order, that jewels and name change
 * only on acceptance, that a double tap pays once, and the fixed labels. Float messages are
 * compared as text numbers such as "800278", and what reached the server is judged by counting
 * requests to the nickname address.
 */
#include "screens/PopupChangeNickname.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/NewUserData.h"
#include "engine/net/FakeHttpBackend.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/LanguageManager.h"
#include "framework/SecurePrefsEx.h"
#include "online/NetworkState.h"
#include "screens/CvsInven.h"
#include "screens/PopupOption.h"
#include "testing/GameFixture.h"
#include "testing/LobbyTest.h"

namespace {

constexpr const char* kNickUrl = "users/nickname/save";
constexpr std::string_view kDialog = "popupOption/popupChangeName/";

class PopupChangeNicknameTest : public kelvaris::testing::LobbyTest {
 protected:
  // Starts with 5000 jewels, enough for ten changes at 500, and the name "Rook". The options panel
  // is switched on because the tests click the nickname button inside it.
  PopupChangeNicknameTest() : LobbyTest({.player = {.jewel = 5000}}) {
    option = lobby.ui().Find("popupOption")->GetComponent<PopupOption>();
    dialog = option->popupChangeName.get();
    option->gameObject()->SetActive(true);
    // The list holds "badword" in lower case while a case below types "BadWord", so the refusal
    // also shows that letter case does not matter.
    LanguageManager::Instance()->badNames = {"badword"};
    data.SetNickName("Rook");
    lobby.Frames(1);
  }

  // Opens the dialog from the options panel, types the name and taps change; the answer arrives.
  void Try(std::string_view name) {
    // Old messages are dropped, so floats() afterwards holds only what this attempt caused.
    lobby.ClearLogs();
    // A refused name leaves the dialog open, so the next attempt types into it directly; only
    // after an accepted name must it be opened again.
    if (!dialog->gameObject()->activeSelf()) {
      ASSERT_TRUE(lobby.ui().Click("popupOption/btnChangeNickName"));
    }
    ASSERT_TRUE(lobby.ui().Type(std::string(kDialog) + "nameIF", name));
    ASSERT_TRUE(lobby.ui().Click(std::string(kDialog) + "btnChange"));
    lobby.Frames(3);
  }
  // Counts requests since the start of the test, so callers compare it with an earlier count.
  size_t Sent() { return lobby.game().fake().RequestCount(url); }

  PopupOption* option = nullptr;
  PopupChangeNickname* dialog = nullptr;
  std::string url = std::string(kelvaris::testing::GameFixture::kBaseUrl) + kNickUrl;
};

TEST_F(PopupChangeNicknameTest, DeviceRulesInOrder) {
  struct Case {
    std::string name;
    int32_t jewels;
    std::string refusal;  // empty: sent to the server
  };
  const std::vector<Case> cases = {
      {"abcdefghijklmno", 5000, ""},          // 15 units
      {"abcdefghijklmnop", 5000, "800282"},   // 16 units
      {"guest", 5000, "800268"},
      {"guest12", 5000, "800268"},
      {"gues", 5000, ""},
      {"Guest1", 5000, ""},
      {"", 5000, "800268"},
      {"a b", 5000, "800284"},
      {".", 5000, "800284"},
      {"_", 5000, "800284"},
      {"caf\u00e9", 5000, ""},
      {"\u5f20\u4e09\u674e\u56db", 5000, ""},
      {"\U0001F600x", 5000, ""},              // a supplementary character is never punctuation
      {"<color=red>X", 5000, ""},             // '<', '=', '>' are symbols
      {"BadWord", 5000, "800268"},
      {"Rook", 5000, "800268"},
      {"Knight", 499, "800043"},
      {"a b", 499, "800043"},
  };
  // The cases share one dialog and one player, so balance and name are set again for each. The two
  // with 499 jewels are one short of the price, and "a b" among them proves that the jewel rule
  // comes before the character rule.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Spending the whole balance and then adding the wanted amount gives exactly c.jewels,
    // whatever the previous case left.
    data.UseJewel(data.GetJewel(), false, eGemConsumWhere::ChangeNickname);
    data.AddJewel(c.jewels, false, eGemConsumWhere::ChangeNickname);
    // An accepted case renames the player, and the "Rook" case is refused only while that is the
    // current name.
    data.SetNickName("Rook");
    const size_t before = Sent();
    Try(c.name);
    // A refused name must send nothing at all, so the count stays; an accepted one adds exactly
    // one request.
    EXPECT_EQ(Sent(), before + (c.refusal.empty() ? 1 : 0));
    EXPECT_EQ(lobby.floats(), c.refusal.empty() ? std::vector<std::string>{"800278"} : std::vector<std::string>{c.refusal});
    EXPECT_EQ(data.GetNickName(), c.refusal.empty() ? c.name : std::string("Rook"));
  }
}

TEST_F(PopupChangeNicknameTest, JewelsAreChargedAndSavedOnlyWhenTheServerAccepts) {
  std::vector<bool> results;
  auto& fake = lobby.game().fake();
  lobby.ClearLogs();
  ASSERT_TRUE(lobby.ui().Click("popupOption/btnChangeNickName"));
  EXPECT_EQ(dialog->nameIF->text(), "Rook");
  // The options panel's own action stays and runs after the record.
  dialog->completeCallback = [&, panel = std::move(dialog->completeCallback)](bool ok) {
    // Recording first and then passing the result on keeps the options panel's label update, which
    // is checked further down.
    results.push_back(ok);
    if (panel) panel(ok);
  };

  // Two answers are queued in turn, a lost connection and a server refusal. They give different
  // messages, and neither may touch the jewels, the name or the callback.
  fake.Queue(url, engine::net::FakeReply::NetworkFailure());
  Try("Knight");
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"800191"});
  fake.Queue(url, engine::net::FakeReply::Json(R"({"code":400,"msg":"taken","data":null})"));
  Try("Knight");
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"800268"});
  EXPECT_EQ(data.GetJewel(), 5000);
  EXPECT_EQ(data.GetNickName(), "Rook");
  EXPECT_TRUE(dialog->gameObject()->activeSelf()) << "the dialog stays open";
  EXPECT_TRUE(results.empty());

  // Nothing is queued for this attempt, so the fake's standard answer applies, and it accepts the
  // name.
  Try("Knight");
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"800278"});
  EXPECT_EQ(data.GetNickName(), "Knight");
  // The price of 500 is taken once from 5000; the two failed attempts cost nothing.
  EXPECT_EQ(data.GetJewel(), 4500);
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_FALSE(dialog->completeCallback) << "used once";
  EXPECT_EQ(option->nickName->text(), "Knight");
  // Reads the record back from device storage, since the checks above see only the player data in
  // memory. Name and balance must both be there.
  auto saved = SecurePrefsEx::getClass<NewUserData>(MNData::DeviceKey(MNData::kUserDataKey));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->nickName.value_or(""), "Knight");
  EXPECT_EQ(saved->jewel, 4500);
}

TEST_F(PopupChangeNicknameTest, OneRequestAtATimeAndCancelReportsFalse) {
  auto& fake = lobby.game().fake();
  // The delayed answer keeps the first request open, so the second tap below meets asking_ still
  // set.
  fake.Queue(url, engine::net::FakeReply::Json(kelvaris::testing::GameFixture::kOkAnswer).After(5));
  ASSERT_TRUE(lobby.ui().Click("popupOption/btnChangeNickName"));
  ASSERT_TRUE(lobby.ui().Type(std::string(kDialog) + "nameIF", "Knight"));
  ASSERT_TRUE(lobby.ui().Click(std::string(kDialog) + "btnChange"));
  ASSERT_TRUE(lobby.ui().Click(std::string(kDialog) + "btnChange"));
  lobby.Frames(10);
  EXPECT_EQ(Sent(), 1u);
  EXPECT_EQ(data.GetJewel(), 4500) << "paid once";

  std::vector<bool> results;
  // Show replaces the options panel's callback here, so only this test's record hears of the
  // cancel.
  dialog->Show([&](bool ok) { results.push_back(ok); });
  ASSERT_TRUE(lobby.ui().Click(std::string(kDialog) + "btnCancel"));
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
}

TEST_F(PopupChangeNicknameTest, FixedLabelsAndTheNameShownAsTyped) {
  // The name is set before the dialog opens for the first time, because Start is what writes it to
  // the label.
  data.SetNickName("<b>Rook");
  ASSERT_TRUE(lobby.ui().Click("popupOption/btnChangeNickName"));
  lobby.Frames(1);
  EXPECT_EQ(dialog->titleText->text(), "800283");
  EXPECT_EQ(dialog->priceText->text(), "x500");
  EXPECT_EQ(dialog->changeBtnText->text(), "800266");
  // Had the label held the raw name, stripping would take "<b>" away as a tag and leave "Rook";
  // the full text survives only because it was escaped.
  EXPECT_EQ(engine::ui::Text::StripTags(dialog->namText->text()), "<b>Rook");
}

}  // namespace
