// The sign-in and conversion dialogs, the sign-in check, and the legacy records read from the
// development server's legacy server.
#include "online/SignInDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/UserDataConverter.h"
#include "data/player/UserItemData.h"
#include "data/player/UserSkillData.h"
#include "data/player/legacy/UserData.h"
#include "data/player/legacy/DataConvert.h"
#include "data/player/legacy/GetServerJsonData.h"
#include "data/player/legacy/GetServerPostBoxJsonData.h"
#include "data/player/legacy/RankData.h"
#include "data/player/legacy/RequestPacketUserRankData.h"
#include "data/player/legacy/ServerJsonData.h"
#include "data/player/legacy/LegacyAuthRequest.h"
#include "data/player/legacy/LegacyAuthResponse.h"
#include "data/player/legacy/LegacyServerUserDataResponse.h"
#include "data/player/legacy/LegacyServerUserDataRequest.h"
#include "online/MNServerData.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/serial/Json.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "flow/SceneParts.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "framework/NumberUtil.h"
#include "framework/Util.h"
#include "online/CvsGuestModePopup.h"
#include "online/Login.h"
#include "online/PopupAccountSelect.h"
#include "online/PopupServerAleart.h"
#include "sdk/IDPConnector.h"
#include "testing/GameTest.h"
#include "testing/LegacyDeviceItems.h"
#include "testing/IntroTest.h"
#include "testing/engine/UiDriver.h"
#include "tools/devserver/LegacyServer.h"

namespace {

using engine::SceneObject;
using kelvaris::testing::UiDriver;

// Hooks both dialogs to a bare converter, so the tests call accountSelect and saleNotice directly
// and press the buttons through ui, with no conversion running. The fixed device id gives the log
// check a known text to look for.
class SignInDialogsTest : public kelvaris::testing::GameTest {
 protected:
  SignInDialogsTest()
      : GameTest({.player = Player::Local,
                  .languageManager = true,
                  .settings = [](engine::Settings& s) { s.Set("device.id", "device-42"); }}),
        canvas(kelvaris::scenes::MakeCanvas("Dialogs")),
        ui(canvas) {
    converter = SceneObject::Create("Converter")->AddComponent<UserDataConverter>();
    kelvaris::online::BuildSignInDialogs(canvas, *converter);
    Frames(1);  // the alert starts
    alert = PopupServerAleart::ins.get();
  }
  // The device alert and the data warning freeze time, and a scale of 0 must not reach the next
  // test.
  ~SignInDialogsTest() override { engine::Time::SetTimeScale(1.0f); }

  SceneObject* canvas;
  UiDriver ui;
  UserDataConverter* converter = nullptr;
  PopupServerAleart* alert = nullptr;
};

// A showing takes one answer, and the first button press uses it up. The answer is 1 for the
// device copy and 0 for the server copy.
TEST_F(SignInDialogsTest, TheAccountChoiceShowsBothLevelsAndAnswersOncePerShowing) {
  std::vector<int32_t> answers;
  converter->accountSelect(35, 12, [&](int32_t a) { answers.push_back(a); });
  EXPECT_TRUE(ui.IsShown("PopupAccountSelect"));
  EXPECT_EQ(ui.Text("PopupAccountSelect/TxtServerLv"), "Lv.35");
  EXPECT_EQ(ui.Text("PopupAccountSelect/TxtLocalLv"), "Lv.12");
  ASSERT_TRUE(ui.Click("PopupAccountSelect/BtnLocal"));
  EXPECT_FALSE(ui.IsShown("PopupAccountSelect"));
  auto* popup = ui.Find("PopupAccountSelect")->GetComponent<PopupAccountSelect>();
  // Called directly, since the panel is now hidden: these stand for late clicks after the answer
  // and must add nothing to the list.
  popup->OnClickLocal();
  popup->OnClickServer();
  EXPECT_EQ(answers, std::vector<int32_t>{1});

  // A new showing answers again, here for the server copy.
  converter->accountSelect(35, 12, [&](int32_t a) { answers.push_back(a); });
  ASSERT_TRUE(ui.Click("PopupAccountSelect/BtnServer"));
  EXPECT_EQ(answers, (std::vector<int32_t>{1, 0}));
}

// Both alerts share one component but end differently: the sale notice closes and the game goes
// on, while the device alert stops tweens and time and requests a quit once confirmed.
TEST_F(SignInDialogsTest, TheSaleNoticeRunsItsStepOnceAndTheDeviceAlertFreezesThenQuits) {
  ASSERT_NE(alert, nullptr);
  EXPECT_FALSE(ui.Find("PopupServerAleart/Popup0")->activeSelf());
  auto language = LanguageManager::Instance();
  ASSERT_TRUE(language);
  EXPECT_EQ(ui.Text("PopupServerAleart/Popup0/TxtMsg"), language->GetDuplicatedDeviceText());
  int steps = 0;
  converter->saleNotice([&] { ++steps; });
  ASSERT_TRUE(ui.IsShown("PopupServerAleart/Popup1"));
  ASSERT_TRUE(ui.Click("PopupServerAleart/Popup1/BtnConvert"));
  // Two further ways to the same callback, tried after the click has used it up; steps must stay
  // at 1.
  alert->OnClickConvert();
  alert->BtnCallBack();
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(ui.Find("PopupServerAleart/Popup1")->activeSelf());
  EXPECT_FALSE(engine::Application::quitRequested());

  float value = 0.0f;
  // The tween lasts five seconds and no frame runs before the check, so it cannot have ended by
  // itself: if it is gone, the alert stopped it.
  engine::tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 5.0f).SetId("running");
  alert->SetActivePopup(PopupServerAleart::kDuplicatedDevice, true, [&] { ++steps; });
  EXPECT_FALSE(engine::tween::IsTweening("running"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_TRUE(ui.Click("PopupServerAleart/Popup0/BtnOk"));
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(engine::Application::quitRequested());
}

// Two flags are at work. kConfirmedKey is stored in the preferences and decides whether the
// warning shows; _dataPopupLoaded lives in memory and is set once the warning is out of the way,
// either confirmed or not needed.
TEST_F(SignInDialogsTest, TheDataWarningShowsUntilConfirmedOnce) {
  kelvaris::Util::_dataPopupLoaded = false;
  LocalPrefsEx::setInt(CvsGuestModePopup::kConfirmedKey, 0);
  CvsGuestModePopup* warning = kelvaris::online::BuildGuestModePopup(canvas);
  EXPECT_FALSE(warning->_goPopup->activeSelf());
  Frames(1);
  EXPECT_TRUE(ui.IsShown("CvsGuestModePopup/Popup"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(kelvaris::Util::_dataPopupLoaded);
  ASSERT_TRUE(ui.Click("CvsGuestModePopup/Popup/BtnOk"));
  EXPECT_EQ(engine::Time::timeScale(), kelvaris::Util::GetTimeScale());
  EXPECT_EQ(LocalPrefsEx::getInt(CvsGuestModePopup::kConfirmedKey, 0), 1);
  EXPECT_FALSE(warning->gameObject()->activeSelf());
  EXPECT_TRUE(kelvaris::Util::_dataPopupLoaded);

  // Confirmed on this device: never shown again, the flag set one frame after creation.
  kelvaris::Util::_dataPopupLoaded = false;
  // A separate parent keeps this popup apart from the first one, which is still on the canvas,
  // switched off, under the same name.
  SceneObject* other = SceneObject::CreateUI("Other", canvas);
  CvsGuestModePopup* again = kelvaris::online::BuildGuestModePopup(other);
  EXPECT_FALSE(kelvaris::Util::_dataPopupLoaded);
  Frames(1);
  EXPECT_FALSE(again->_goPopup->activeSelf());
  EXPECT_FALSE(again->gameObject()->activeSelf());
  EXPECT_TRUE(kelvaris::Util::_dataPopupLoaded);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SignInDialogsTest, TheSignInCheckLogsTheProviderAndResultButNoId) {
  Zandrel::IDPConnector& connector = Zandrel::IDPConnector::Instance();
  Frames(1);
  // Signing in as a guest first gives Login a finished sign-in to report. The log is cleared
  // afterwards, so the checks see what is written from Login's creation on.
  connector.ForceSignInGuest([](bool) {});
  log.Clear();
  SceneObject::Create("Login")->AddComponent<Login>();
  Frames(3);
  EXPECT_TRUE(log.Contains("Login: provider guest"));
  EXPECT_TRUE(log.Contains("Login: sign-in succeeded"));
  // Goes through the whole log and not just Login's lines, and prints the entry that holds the id.
  for (const auto& e : log.entries()) EXPECT_EQ(e.text.find("device-42"), std::string::npos) << e.text;
}

// Calls the legacy server's Handle directly, without a client in between, so a test has the exact
// JSON text and can alter it before parsing.
class LegacyServerRecordsTest : public kelvaris::testing::GameTest {
 protected:
  using Json = kelvaris::devserver::Json;

  // The legacy server's sign-in answer for the account, as text.
  std::string Login(const std::string& authId) {
    Json body = {{"p", "android"}, {"v", "1"}, {"d", "device"}, {"auth_platform", "guest"}, {"auth_id", authId}};
    return server.Handle("auth/login", "POST", body.dump(), "", 0).body;
  }

  kelvaris::devserver::LegacyServer server;
};

TEST_F(LegacyServerRecordsTest, TheDeviceKeyListKeepsItsSeventyNames) {
  auto* keys = SceneObject::Create("DataConvert")->AddComponent<KelvarisLegacy::DataConvert>();
  EXPECT_NE(SceneObject::Create("MNServerData")->AddComponent<MNServerData>(), nullptr);
  // Fatal, because front and back on an empty list are undefined.
  ASSERT_EQ(keys->_localData.size(), 70u);
  EXPECT_EQ(keys->_localData.front(), "SHOP_FREE_PET_1");
  EXPECT_EQ(keys->_localData.back(), "Scroll_DIFF");
}

// Follows one save from the server into the client's records: sign in, take uid and token from the
// answer, ask for the user data with them, then compare the values with those put into the
// account.
TEST_F(LegacyServerRecordsTest, KeysAreReadExactlyAndAFullSaveFillsEveryRecord) {
  LegacyAuthRequest request;
  EXPECT_EQ(request.p, "android");
  EXPECT_EQ(request.v, std::to_string(NumberUtil::GetVersionAsNumber()));

  // Seven sections are given, some of them empty, because a later assertion needs a record for
  // each; 2, 4, 150 and 35 return in the checks below.
  const int uid = server.AddAccount(
      "guest", "id-1",
      Json::parse(R"({"itemData":{"_eqSlotIdx":2},"petData":{"_storageLv":4},"skillData":{"_skillList":[]},
                      "battleData":{"_bestWave":150},"userData":{"_level":35,"_lastSaveTime":6.3e10},
                      "relicsData":{},"etcData":{}})"));
  const std::string answer = Login("id-1");
  LegacyAuthResponse auth;
  ASSERT_TRUE(engine::serial::FromJson(answer, auth));
  ASSERT_TRUE(auth.data);
  EXPECT_EQ(auth.data->uid, uid);
  EXPECT_EQ(auth.data->isNew, 0);

  // The same answer spelling its id "Uid" keeps the default.
  std::string other = answer;
  // Five characters are replaced, the word and its two quotes. If the text were absent, find would
  // return npos and replace would throw.
  other.replace(other.find("\"uid\""), 5, "\"Uid\"");
  LegacyAuthResponse spelled;
  ASSERT_TRUE(engine::serial::FromJson(other, spelled));
  // The respelled key matches no field, so uid keeps 0, while the token in the same text is still
  // read.
  EXPECT_EQ(spelled.data->uid, 0);
  EXPECT_EQ(spelled.data->token, auth.data->token);

  const Json ask = {{"uid", uid}, {"token", auth.data->token}};
  const auto reply = server.Handle("data/getUserData", "POST", ask.dump(), auth.data->token, 0);
  ASSERT_EQ(reply.status, 200) << reply.body;
  LegacyServerUserDataResponse records;
  ASSERT_TRUE(engine::serial::FromJson(reply.body, records));
  ASSERT_TRUE(records.data && records.data->userData);
  const LegacyServerUserDataList& list = *records.data->userData;
  ASSERT_TRUE(list.itemData && list.petData && list.skillData && list.battleData && list.userData &&
              list.relicsData && list.etcData);
  EXPECT_EQ(list.itemData->_eqSlotIdx, 2);
  EXPECT_EQ(list.petData->_storageLv, 4);

  // The earlier edition's own envelope reads the same save; its post box reads its mails.
  KelvarisLegacy::ServerJsonData envelope;
  // The outer userData is the whole save and the inner one is the player record that holds _level.
  ASSERT_TRUE(engine::serial::FromJson(R"({"uid":7,"data":{"userData":{"userData":{"_level":9}}}})", envelope));
  EXPECT_EQ(envelope.uid, 7);
  EXPECT_EQ(envelope.data->userData->userData->_level, 9);
  GetServerPostBoxJsonData mail;
  ASSERT_TRUE(engine::serial::FromJson(
      R"({"code":200,"data":{"userPostBox":[{"id":3,"message":"hi","item_idx":5,"item_count":2}]}})", mail));
  ASSERT_EQ(mail.data->userPostBox.size(), 1u);
  EXPECT_EQ(mail.data->userPostBox[0]->item_count, 2);
  GetServerJsonData records2;
  EXPECT_TRUE(records2.data && records2.data->userData) << "created empty";
  KelvarisLegacy::RequestPacketUserRankData rank;
  EXPECT_EQ(rank.stage, 0);
  LegacyServerUserDataRequest ask2(uid);
  EXPECT_EQ(engine::serial::ToJsonValue(ask2).value("uid", 0), uid);
  [[maybe_unused]] RankData none;
  EXPECT_EQ(list.battleData->_bestWave, 150);
  EXPECT_EQ(list.userData->_level, 35);
}

// ---- The intro's own dialogs in a conversion

class IntroLegacyDialogsTest : public kelvaris::testing::IntroTest {};

// Takes the whole path through the intro: the guest has a copy on the server and one on the
// device, so the choice appears; picking the device copy leads to the sale notice, and its button
// lets the conversion finish. Levels 35 and 12 tell the copies apart.
TEST_F(IntroLegacyDialogsTest, AServerAndADeviceCopyMeetTheChoiceThenTheSaleNotice) {
  // The guest account is looked up by the device identifier, so the server copy has to be stored
  // under the same value.
  const std::string device = engine::SystemInfo::deviceUniqueIdentifier();
  server.AddLegacyAccount("guest", device, kelvaris::devserver::Json::parse(R"({"userData":{"_level":35,"_lastSaveTime":6.3e10}})"));
  legacy::UserData user;
  user._level = 12;
  user._gold = -1;
  user._longGold = 7000;
  LocalPrefsEx::setClass(UserDataConverter::kUserDataKey, user);
  UserSkillData skills;
  skills._skillList.push_back(std::make_shared<SkillData>(SkillData{0, 2, 0, 0, 0, 0}));
  LocalPrefsEx::setClass(UserDataConverter::kSkillDataKey, skills);
  // 260 items: the first 30 unequipped grades 0..2 are sold.
  const UserItemData items = kelvaris::testing::LegacyDeviceItems();
  LocalPrefsEx::setClass(UserDataConverter::kItemDataKey, items);

  namespace ui = kelvaris::testing::ui;
  Launch();
  // Intro() and the button are tested for null at each poll, as the scene may not be built yet.
  Pump([] { return Intro() && Intro()->guestLoginButtonObj && Intro()->guestLoginButtonObj->activeSelf(); });
  Frames(6);
  ASSERT_TRUE(ui::Click("IntroCanvas/BtnGuest"));
  Pump([] { return ui::IsShown("IntroCanvas/PopupAccountSelect"); });
  EXPECT_EQ(ui::Text("IntroCanvas/PopupAccountSelect/TxtServerLv"), "Lv.35");
  EXPECT_EQ(ui::Text("IntroCanvas/PopupAccountSelect/TxtLocalLv"), "Lv.12");
  ASSERT_TRUE(ui::Click("IntroCanvas/PopupAccountSelect/BtnLocal"));
  Pump([] { return ui::IsShown("IntroCanvas/PopupServerAleart/Popup1"); });
  ASSERT_TRUE(ui::Click("IntroCanvas/PopupServerAleart/Popup1/BtnConvert"));
  Pump([] { return Intro() && Intro()->startButtonObj && Intro()->startButtonObj->activeSelf(); });

  ASSERT_TRUE(MNData::ins);
  // 260 device items minus the 30 sold leaves 230.
  EXPECT_EQ(MNData::ins->GetStorageCnt(), 230);
  // 12 is the device level; 35 would mean that the server copy had been kept.
  EXPECT_EQ(MNData::ins->userData.level, 12);
  EXPECT_TRUE(MNData::ins->userData.isMigrated);
}

}  // namespace
