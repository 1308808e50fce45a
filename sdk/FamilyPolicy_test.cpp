// The age gate against the development server's policy service: the answers, the popup and the
// age-derived answers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/Attribution.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/store/StoreSystem.h"
#include "engine/ui/Button.h"
#include "sdk/AppEventManager.h"
#include "sdk/FamilyPolicyChecker.h"
#include "sdk/FamilyPolicyInfo.h"
#include "sdk/FamilyPolicyPopup.h"
#include "testing/GameTest.h"
#include "testing/engine/UiDriver.h"
#include "tools/devserver/DevServer.h"

namespace {

using kelvaris::devserver::DevServer;
using kelvaris::devserver::FamilyPolicySettings;
using Zandrel::FamilyPolicyChecker;
using Zandrel::FamilyPolicyInfo;
using Zandrel::FamilyPolicyPopup;
namespace ui = kelvaris::testing::ui;

using Result = std::pair<bool, int32_t>;

// Gives each test a checker on its own scene object and the development server's policy service. A
// test picks the service's answer with AskForAge, runs Check, then looks at the result, the popup
// and the stored values.
class FamilyPolicyTest : public kelvaris::testing::GameTest {
 protected:
  FamilyPolicyTest()
      : GameTest({.backend = Backend::DevServer, .settings = [](engine::Settings& s) {
                    s.Set("sdk.FamilyPolicyInfo._studioId", "vy");
                    s.Set("sdk.FamilyPolicyInfo._appId", "kelvaris");
                    // The privacy page is the one page address set here; the terms page has none,
                    // which the link checks at the end of the age field test rely on.
                    s.Set(FamilyPolicyPopup::kPrivacyUrlSetting, "https://studio.example.com/privacy");
                  }}) {
    FamilyPolicyPopup::RegisterPrefab();
    checker = engine::SceneObject::Create("FamilyPolicyChecker")->AddComponent<FamilyPolicyChecker>();
  }

  // 0 makes the service answer that no age check applies, 1 that the gate is on; the other policy
  // fields keep their defaults.
  void AskForAge(int popup) {
    FamilyPolicySettings policy;
    policy.popup_on_android = popup;
    fixture.server().SetFamilyPolicy(policy);
  }
  // Starts a check; the result once it arrives (the popup waits with none).
  std::optional<Result>& Check() {
    // Cleared first, because a result left by an earlier check would end the wait below at once.
    result.reset();
    // The callback writes to the member, not to a local, so an answer that comes long after Check
    // has returned, such as after a click on Accept, still shows in result.
    checker->StartCheckUserAge([this](bool success, int32_t age) { result = Result{success, age}; }, true);
    // An active popup ends the wait as well as an answer does, so one left over from an earlier
    // check has to be destroyed before the next Check.
    Pump([this] { return result.has_value() || Popup(); });
    Frames(2);  // the popup starts
    return result;
  }
  // An inactive popup object counts as no popup, so a test sees null whether it was hidden or
  // destroyed.
  static FamilyPolicyPopup* Popup() {
    engine::SceneObject* root = engine::SceneObject::Find(FamilyPolicyPopup::kPath);
    return root && root->activeInHierarchy() ? root->GetComponent<FamilyPolicyPopup>() : nullptr;
  }
  int32_t PlainInt(std::string_view key) { return plain->GetInt(key, 0); }
  // The age-gate events the attribution service got so far: name and the gate's own attributes (the
  // common device and version attributes left out).
  static std::string Events() {
    std::string text;
    for (const auto& e : engine::services::ScriptedAttribution::Current()->events) {
      if (!e.name.starts_with("AGE_GATE")) continue;
      text += e.name;
      for (const auto& [name, value] : e.parameters) {
        // Parameters are joined in the order the event holds them: a first popup gives
        // "AGE_GATE_STARTED AGE_GATE_COUNT=1;".
        if (name.starts_with("AGE_GATE") || name == "PLAYER_AGE") text += " " + name + "=" + value;
      }
      text += ";";
    }
    return text;
  }

  FamilyPolicyChecker* checker = nullptr;
  // None while the check is unanswered, which is also the state while the popup waits for input.
  std::optional<Result> result;
};

// The stored age of 5 would be a child's. With the gate off it must not count: the check answers
// 150 and the player is rated as an adult.
TEST_F(FamilyPolicyTest, NoAgeCheckAnswersTheWorldAgeAndStaysAdult) {
  FamilyPolicyInfo::SaveUserAge(5);
  AskForAge(0);
  EXPECT_EQ(Check(), (Result{true, 150}));
  EXPECT_FALSE(Popup());
  const FamilyPolicyInfo& info = FamilyPolicyInfo::Instance();
  EXPECT_FALSE(info.EnabledFamilyPolicy);
  EXPECT_FALSE(info.IsCOPPAUser());
  EXPECT_FALSE(info.IsGDPRUser());
  EXPECT_EQ(info.UserAdRating(), "MA");
  const auto requests = fixture.server().requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, DevServer::kFamilyPolicyPath);
  // The body is form-encoded from the two ids that the fixture put into the settings.
  EXPECT_EQ(requests[0].body, "studio_id=vy&app_id=kelvaris");
}

// 20 is above the allowed age of 13, so the gate is on but has nothing to ask.
TEST_F(FamilyPolicyTest, AStoredAllowedAgeAnswersWithoutThePopup) {
  FamilyPolicyInfo::SaveUserAge(20);
  AskForAge(1);
  EXPECT_EQ(Check(), (Result{true, 20}));
  EXPECT_FALSE(Popup());
  EXPECT_TRUE(FamilyPolicyInfo::Instance().EnabledFamilyPolicy);
}

// Runs the popup twice against the allowed age of 13: 10 is denied and leaves the check open, 14
// is accepted, stored and answered.
TEST_F(FamilyPolicyTest, WithoutAStoredAgeThePopupAsksDeniesAChildAndStoresAnAllowedAge) {
  AskForAge(1);
  EXPECT_FALSE(Check());
  FamilyPolicyPopup* popup = Popup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(PlainInt(FamilyPolicyPopup::kShowCountKey), 1);
  EXPECT_TRUE(ui::IsShown("FamilyPolicyPopup/AskPanel"));
  EXPECT_FALSE(ui::IsShown("FamilyPolicyPopup/DenyPanel"));
  // With nothing typed yet there is no valid age, so Accept starts disabled.
  EXPECT_FALSE(popup->_btnAccept->interactable());

  ASSERT_TRUE(ui::Type("FamilyPolicyPopup/AskPanel/InputAge", "10"));
  ASSERT_TRUE(ui::Click("FamilyPolicyPopup/AskPanel/BtnAccept"));
  // A denied age does not call back; the caller is left without an answer.
  EXPECT_FALSE(result);
  EXPECT_FALSE(ui::IsShown("FamilyPolicyPopup/AskPanel"));
  EXPECT_TRUE(ui::IsShown("FamilyPolicyPopup/DenyPanel"));
  EXPECT_EQ(PlainInt(FamilyPolicyPopup::kAcceptCountKey), 1);
  // The denied age is not stored either, so the next check has to ask again.
  EXPECT_EQ(FamilyPolicyInfo::GetUserAge(), 0);
  ASSERT_TRUE(ui::Click("FamilyPolicyPopup/DenyPanel/BtnExit"));
  EXPECT_TRUE(engine::Application::quitRequested());
  // Destroyed at once, since Check would otherwise find this popup and return before a new one is
  // made.
  engine::Object::DestroyImmediate(popup->gameObject());

  EXPECT_FALSE(Check());  // a new popup
  ASSERT_TRUE(Popup());
  EXPECT_EQ(PlainInt(FamilyPolicyPopup::kShowCountKey), 2);
  ASSERT_TRUE(ui::Type("FamilyPolicyPopup/AskPanel/InputAge", "14"));
  ASSERT_TRUE(ui::Click("FamilyPolicyPopup/AskPanel/BtnAccept"));
  EXPECT_EQ(result, (Result{true, 14}));
  EXPECT_EQ(FamilyPolicyInfo::GetUserAge(), 14);
  EXPECT_FALSE(Popup());
  EXPECT_EQ(PlainInt(FamilyPolicyPopup::kAcceptCountKey), 2);
  // Accept is counted for denied ages too: 10 is reported with accept count 1, and 14 with accept
  // count 2.
  EXPECT_EQ(Events(),
            "AGE_GATE_STARTED AGE_GATE_COUNT=1;AGE_GATE_ENDED AGE_GATE_ACCEPT_COUNT=1 PLAYER_AGE=10;"
            "AGE_GATE_STARTED AGE_GATE_COUNT=2;AGE_GATE_ENDED AGE_GATE_ACCEPT_COUNT=2 PLAYER_AGE=14;");
}

TEST_F(FamilyPolicyTest, AnErrorAGarbledOrAMissingAnswerIsFalseAndZero) {
  AskForAge(1);
  const std::string path = DevServer::kFamilyPolicyPath;
  int errorCalls = 0;
  checker->OnResponseErrorDelegate = [&] { ++errorCalls; };

  fixture.server().FailWithStatus(path, 500, "down for repairs", 1);
  EXPECT_EQ(Check(), (Result{false, 0}));
  EXPECT_TRUE(log.Contains("The server sent an error. Status Code: 500-"));
  EXPECT_TRUE(log.Contains("Message: down for repairs"));

  fixture.server().SendGarbage(path, 1);
  EXPECT_EQ(Check(), (Result{false, 0}));
  // Neither the 500 nor the garbled body reaches this delegate; just the dropped connection below
  // raises the count to 1.
  EXPECT_EQ(errorCalls, 0);

  fixture.server().DropConnection(path, 1);
  EXPECT_EQ(Check(), (Result{false, 0}));
  EXPECT_EQ(errorCalls, 1);
  EXPECT_FALSE(Popup());
  EXPECT_FALSE(FamilyPolicyInfo::Instance().EnabledFamilyPolicy);  // as it was
}

TEST_F(FamilyPolicyTest, TheAgeFieldEnablesAcceptForOneToOneHundredFifty) {
  AskForAge(1);
  Check();
  FamilyPolicyPopup* popup = Popup();
  ASSERT_TRUE(popup);
  // 0 and 151 lie just outside the range. Spaces around the number and a plus sign are accepted,
  // while 99999999999 does not fit 32 bits and counts as no age.
  const std::vector<std::pair<const char*, bool>> table = {
      {"1", true}, {"150", true}, {" 42 ", true}, {"+7", true}, {"0", false},
      {"151", false}, {"-3", false}, {"abc", false}, {"", false}, {"99999999999", false}};
  for (const auto& [text, enabled] : table) {
    popup->OnValueChangedAge(text);
    EXPECT_EQ(popup->_btnAccept->interactable(), enabled) << "'" << text << "'";
  }
  // Parsing does not check the age range: -12 comes back as a number, and it is the Accept check
  // that turns negative ages down. 2147483648 is one more than an int32_t holds, so it gives none.
  EXPECT_EQ(FamilyPolicyPopup::ParseAge(" -12 "), -12);
  EXPECT_EQ(FamilyPolicyPopup::ParseAge("2147483648"), std::nullopt);

  ASSERT_TRUE(ui::Click("FamilyPolicyPopup/AskPanel/BtnPrivacyPolicy"));
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://studio.example.com/privacy");
  ASSERT_TRUE(ui::Click("FamilyPolicyPopup/AskPanel/BtnTermOfUse"));  // no page set: logged
  EXPECT_EQ(engine::Application::openedUrls().size(), 1u);
  EXPECT_TRUE(log.Contains(FamilyPolicyPopup::kTermsUrlSetting));
}

// Switches the gate on directly, without a server answer, to try the age rules alone.
TEST_F(FamilyPolicyTest, TheStoredAgeDecidesRatingAndThresholdsWhileEnabled) {
  FamilyPolicyInfo& info = FamilyPolicyInfo::Instance();
  info.EnabledFamilyPolicy = true;
  struct Row {
    int32_t age;
    bool coppa;
    bool gdpr;
    const char* rating;
  };
  // Neighbouring ages pin the limits: the rating starts at 3, COPPA ends at 13 and GDPR at 16. Age
  // 0, which is also what an unstored age reads as, counts as a child with no rating.
  for (const Row& r : {Row{0, true, true, ""}, Row{2, true, true, ""}, Row{3, true, true, "G"}, Row{7, true, true, "PG"},
                       Row{12, true, true, "T"}, Row{13, false, true, "T"}, Row{15, false, true, "T"},
                       Row{16, false, false, "T"}, Row{18, false, false, "MA"}}) {
    FamilyPolicyInfo::SaveUserAge(r.age);
    EXPECT_EQ(info.IsCOPPAUser(), r.coppa) << r.age;
    EXPECT_EQ(info.IsGDPRUser(), r.gdpr) << r.age;
    EXPECT_EQ(info.UserAdRating(), r.rating) << r.age;
  }
  // With the gate off, even a stored age of 2 gives the adult answers.
  info.EnabledFamilyPolicy = false;
  FamilyPolicyInfo::SaveUserAge(2);
  EXPECT_FALSE(info.IsCOPPAUser());
  EXPECT_FALSE(info.IsGDPRUser());
  EXPECT_EQ(info.UserAdRating(), "MA");
  EXPECT_EQ(FamilyPolicyInfo::WorldAgeRecord, 150);
  EXPECT_EQ(info.AllowedUserAge(), 13);
}

}  // namespace
