// The world chat window on the in-process broker: the message header, rows and the one-line view,
// hostile texts, channels across a reconnection, tips and the disconnected notice.
#include "online/ChatUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/services/FakeChatBroker.h"
#include "engine/services/Services.h"
#include "engine/text/Utf16.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/LanguageManager.h"
#include "framework/Preference.h"
#include "online/ChatBoxElement.h"
#include "online/ChatFilter/SlangFilter.h"
#include "online/ChatMessageText.h"
#include "testing/GameTest.h"

namespace {

using engine::services::ChatState;
using engine::services::FakeChatBroker;
using kelvaris::testing::GameTest;

// The two UTF-8 bytes of U+00A0, the no-break space that the one-line view puts in place of the
// spaces in a message.
constexpr const char* kNbsp = "\xC2\xA0";

// The header has fixed places: 2 digits of hero, 9 of level and 15 characters of name filled up
// with '!'. So hero 3, level 12 and "Abc" give "03", "000000012" and "Abc" with twelve '!', 26
// characters in all, and "hi" makes 28.
TEST(ChatMessageText, PacksAtFixedPlacesAndReadsBackWhateverCame) {
  const std::string packed = ChatMessageText::Pack(3, 12, "Abc", "hi");
  EXPECT_EQ(packed, "03000000012Abc!!!!!!!!!!!!hi");
  EXPECT_EQ(engine::text::Utf16Length(packed), 28u);
  struct Case {
    std::string message;
    int32_t hero, level;
    std::string name, text;
  };
  const std::string fifteen = "Fifteen_Chars_X";
  // A name of exactly 15 needs no filler, and a longer one is cut to 15 so that the text keeps its
  // place. Lengths count characters, not bytes: the Korean name is two characters in six bytes.
  // Digits that can't be read give 0 for their own field only, so "a1" loses the hero but keeps
  // level 12.
  const Case cases[] = {
      {packed, 3, 12, "Abc", "hi"},
      {ChatMessageText::Pack(1, 2, fifteen, "t"), 1, 2, fifteen, "t"},
      {ChatMessageText::Pack(0, 7, "guest_1234567890123456", "keeps its place"), 0, 7, "guest_123456789",
       "keeps its place"},
      {ChatMessageText::Pack(0, 0, "\xED\x95\x9C\xEA\xB8\x80", "x"), 0, 0, "\xED\x95\x9C\xEA\xB8\x80", "x"},
      {"xx" + std::string("hello"), 0, 0, "", ""},
      {"a1000000012Bob!!!!!!!!!!!!yo", 0, 12, "Bob", "yo"},
      {"", 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    const ChatMessageText m = ChatMessageText::Unpack(c.message);
    EXPECT_EQ(m.hero, c.hero) << c.message;
    EXPECT_EQ(m.level, c.level) << c.message;
    EXPECT_EQ(m.name, c.name) << c.message;
    EXPECT_EQ(m.text, c.text) << c.message;
  }
}

// The empty word must not match, or every text would contain it. "badder" begins with "bad", so
// taking the shorter word first would leave "***der"; the longest match gives six stars.
TEST(SlangFilter, MatchesIgnoringCaseAndMasksTheLongestWord) {
  ChatFilter::SlangFilter filter;
  filter.AddSlang("");
  filter.AddSlang("bad");
  filter.AddSlang("badder");
  EXPECT_FALSE(filter.Contains("a good day"));
  EXPECT_TRUE(filter.Contains("so BaD"));
  EXPECT_EQ(filter.Mask("Badder and bad, ok"), "****** and ***, ok");
}

class ChatUITest : public GameTest {
 protected:
  ChatUITest()
      : GameTest({.player = Player::New,
                  .settings = [](engine::Settings& s) { s.Set("sdk.ChatUI.chatAppSettings", ""); }}) {}

  void SetUp() override {
    GameTest::SetUp();
    broker = std::make_shared<FakeChatBroker>();
    // The broker has to be the current chat service before Connect makes a client, or the client
    // would not talk to the one the tests inspect.
    engine::services::Services::Current().Use<engine::services::ChatService>(broker);
    chat = ChatUI::Build();
  }

  // The service reports back only while Update runs, so the connection and the subscriptions need
  // frames before a test can look at their results.
  void Connect() {
    chat->InitChat();
    Frames(2);
  }

  // Gives the rows the list currently shows, in its order, and not the stored messages. A cell of
  // another type would come back as null.
  std::vector<ChatBoxElement*> Rows() {
    std::vector<ChatBoxElement*> rows;
    for (auto* cell : chat->chatScroll.scrollRect->ActiveCells()) rows.push_back(dynamic_cast<ChatBoxElement*>(cell));
    return rows;
  }

  // The sender id as the chat service knows it: the user id as text, not the nickname.
  std::string Me() { return std::to_string(data->GetUid()); }

  std::shared_ptr<FakeChatBroker> broker;
  ChatUI* chat = nullptr;
};

TEST_F(ChatUITest, ConnectsWithTheUserIdAndSelectsTheFirstLanguageChannel) {
  Connect();
  EXPECT_TRUE(log.Contains("chat app ID")) << "no app id is set in the tests";
  EXPECT_EQ(broker->lastConnect.appVersion, "1.0");
  EXPECT_EQ(broker->lastConnect.userId, Me());
  EXPECT_EQ(chat->ChannelsToJoinOnConnect, (std::vector<std::string>{"EN_CH.1", "EN_CH.2", "EN_CH.3", "EN_CH.4"}));
  ASSERT_EQ(chat->channelToggles.size(), 4u);
  EXPECT_EQ(chat->selectedChannelName, "EN_CH.1");
  EXPECT_TRUE(chat->moved);
  EXPECT_EQ(chat->alertText->text(), "ui_chat_state_connected") << "no text rows: the key";
  EXPECT_TRUE(chat->channelToggles["EN_CH.1"]->isOn());
  EXPECT_FALSE(chat->channelToggles["EN_CH.2"]->isOn());
  EXPECT_EQ(chat->chatClient->onlineStatus(), 2);

  // Switching a toggle on, as a tap would, must reach ShowChannel through the selector on the same
  // object, and the toggle that was on must go off.
  chat->channelToggles["EN_CH.3"]->SetIsOn(true);
  EXPECT_EQ(chat->selectedChannelName, "EN_CH.3") << "the toggle's selector shows its channel";
  EXPECT_FALSE(chat->channelToggles["EN_CH.1"]->isOn());
  EXPECT_TRUE(chat->onDisconnectedRect->gameObject()->activeSelf() == false);
}

// Whether a row is the player's own is decided by the sender id, here the player's own against
// "77". The nickname travels inside the message and is only displayed.
TEST_F(ChatUITest, RowsTellMineFromOthersAndTheLineShowsTheLastWithNoBreakSpaces) {
  Connect();
  data->SetNickName("Me");
  chat->SendChatMessage("my words");
  broker->Publish("EN_CH.1", "77", ChatMessageText::Pack(42, 12, "Bob", "hello there"));
  Frames(1);
  const auto history = broker->History("EN_CH.1");
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].sender, Me());
  EXPECT_EQ(ChatMessageText::Unpack(history[0].text).name, "Me");
  // Only the space inside the text becomes a no-break space; those around the colon belong to the
  // line's own format and stay ordinary.
  EXPECT_EQ(chat->smallText->text(), std::string("Bob : hello") + kNbsp + "there");

  chat->Open();
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0]->myRect->gameObject()->activeSelf());
  EXPECT_FALSE(rows[0]->otherRect->gameObject()->activeSelf());
  EXPECT_EQ(rows[0]->myText->text(), "my words");
  EXPECT_EQ(rows[1]->chatterName, "77");
  EXPECT_TRUE(rows[1]->otherRect->gameObject()->activeSelf());
  EXPECT_EQ(rows[1]->nameText->text(), "Bob <color=orange>[Lv.12]</color>");
  EXPECT_EQ(rows[1]->otherText->text(), "hello there");

  // A message for a channel that is not selected is kept by the client and touches neither the
  // line nor the list until ShowChannel picks that channel.
  broker->Publish("EN_CH.2", "77", ChatMessageText::Pack(1, 1, "Ann", "elsewhere"));
  Frames(1);
  EXPECT_EQ(chat->smallText->text(), std::string("Bob : hello") + kNbsp + "there") << "another channel waits";
  chat->ShowChannel("EN_CH.2");
  EXPECT_EQ(chat->smallText->text(), "Ann : elsewhere");
  EXPECT_EQ(Rows().size(), 1u) << "the open list follows";
}

TEST_F(ChatUITest, HostileTextsShowAsTypedWithNoTagApplied) {
  Connect();
  chat->Open();
  const std::string forty(40, 'N');
  struct Case {
    std::string message;
    std::string name;
    std::string text;
    int32_t level = 1;
  };
  // The last case has no filler at all: after the 11 digits the first 15 of the 40 letters are
  // taken as the name, and the other 25 with "tail" become the text.
  const Case cases[] = {
      {"0100000000", "", "", 0},  // ten characters: no name, no text, level 0
      {ChatMessageText::Pack(1, 1, "Eve", "<color=red>x</color>"), "Eve", "<color=red>x</color>"},
      {ChatMessageText::Pack(1, 1, "<b>Eve</b>", "x"), "<b>Eve</b>", "x"},
      {"01000000001" + forty + "tail", forty.substr(0, 15), forty.substr(15) + "tail"},
  };
  for (const Case& c : cases) {
    broker->Publish("EN_CH.1", "66", c.message);
    Frames(1);
    const auto rows = Rows();
    ASSERT_FALSE(rows.empty());
    ChatBoxElement* row = rows.back();
    // Stripping the tags leaves what the player sees. The row adds its own colour tags around the
    // level, so the raw strings can't be compared directly.
    EXPECT_EQ(engine::ui::Text::StripTags(row->otherText->text()), c.text) << c.message;
    EXPECT_EQ(engine::ui::Text::StripTags(row->nameText->text()), c.name + " [Lv." + std::to_string(c.level) + "]") << c.message;
    EXPECT_EQ(engine::ui::Text::StripTags(chat->smallText->text()), c.name + " : " + c.text) << c.message;
    // Equal visible text alone doesn't prove that a typed tag was defused; the raw string must
    // differ from the typed one as well.
    if (c.text.find('<') != std::string::npos) {
      EXPECT_NE(row->otherText->text(), c.text) << "escaped";
    }
  }
}

TEST_F(ChatUITest, SendingNeedsTextAndAChannel) {
  chat->SendChatMessage("before any channel");
  EXPECT_TRUE(log.Contains("no channel is selected"));
  Connect();
  chat->SendChatMessage("");
  chat->InputFieldChat->SetText("typed");
  chat->OnEnterSend();
  // The one check covers both attempts above: the empty text and the end of edit without the key.
  EXPECT_TRUE(broker->History("EN_CH.1").empty()) << "Return is not held";
  chat->OnClickSend();
  ASSERT_EQ(broker->History("EN_CH.1").size(), 1u);
  EXPECT_EQ(ChatMessageText::TextOf(broker->History("EN_CH.1")[0].text), "typed");
  EXPECT_EQ(chat->InputFieldChat->text(), "");
}

// The channel names are made from the language once and kept. After the change to Korean the
// client must rejoin the EN channels, so that the existing toggles still match.
TEST_F(ChatUITest, AReconnectionKeepsTheChannelNamesAfterALanguageChange) {
  Connect();
  broker->DropAll();
  Frames(1);
  EXPECT_EQ(chat->lastState, ChatState::Disconnected);
  EXPECT_TRUE(chat->onDisconnectedRect->gameObject()->activeSelf()) << "state 11 shows the notice";

  Preference::SavePreference(Pref::LANGUAGE, static_cast<int32_t>(::Language::KR));
  engine::SceneObject* obj = engine::SceneObject::Create("LanguageManager");
  obj->AddComponent<LanguageManager>();
  // Makes sure the language really changed; otherwise the checks below would pass without testing
  // anything.
  ASSERT_EQ(LanguageManager::Instance()->Language(), ::Language::KR);

  chat->OnClickConnect();
  Frames(2);
  EXPECT_FALSE(chat->onDisconnectedRect->gameObject()->activeSelf());
  EXPECT_NE(chat->chatClient->TryGetChannel("EN_CH.4"), nullptr);
  EXPECT_EQ(chat->chatClient->TryGetChannel("KR_CH.1"), nullptr);
  EXPECT_EQ(chat->channelToggles.size(), 4u) << "no second set of toggles";
  EXPECT_EQ(chat->selectedChannelName, "EN_CH.1");
}

// The tips run without InitChat. Steps of half a second add up exactly in floating point, so the
// 20th frame lands on 10 s and the 26th on 13 s, and the limits can be tested to the frame.
TEST_F(ChatUITest, TipsShowTenSecondsAndPauseThree) {
  Frames(1, 0.5f);
  EXPECT_EQ(chat->alertText->text(), "ui_chat_tip_1");
  Frames(18, 0.5f);  // 9.5 s
  EXPECT_EQ(chat->alertText->text(), "ui_chat_tip_1");
  Frames(1, 0.5f);  // 10 s
  EXPECT_EQ(chat->alertText->text(), "");
  Frames(5, 0.5f);  // 12.5 s
  EXPECT_EQ(chat->alertText->text(), "");
  Frames(1, 0.5f);  // 13 s
  EXPECT_EQ(chat->alertText->text(), "ui_chat_tip_1");
}

TEST_F(ChatUITest, ARefusedConnectionShowsTheNoticeAndDestroyDisconnects) {
  broker->refuseConnections = true;
  Connect();
  EXPECT_EQ(chat->lastState, ChatState::Disconnected);
  EXPECT_TRUE(chat->onDisconnectedRect->gameObject()->activeSelf());

  broker->refuseConnections = false;
  chat->OnClickConnect();
  Frames(2);
  EXPECT_EQ(broker->connectedClients(), 1);
  // Destroy takes effect during the following frame, so the broker loses its client only after
  // Frames.
  engine::Object::Destroy(chat->gameObject());
  Frames(1);
  EXPECT_EQ(broker->connectedClients(), 0);
  EXPECT_EQ(ChatUI::TryInstance(), nullptr);
}

}  // namespace
