// The tracking-consent gate: the Android answer, and the iOS flow's pieces over the scripted tracking
// service.
#include "sdk/ManagerIDFA.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/net/FakeHttpBackend.h"
#include "engine/services/Services.h"
#include "engine/services/TrackingService.h"
#include "engine/ui/Text.h"
#include "testing/GameTest.h"
#include "testing/engine/TempDir.h"

namespace {

using engine::SceneObject;
using engine::services::ScriptedTrackingService;
using engine::services::TrackingStatus;
using Zandrel::IDFA::ManagerIDFA;

// Must not be empty, or ReqCheckGameServer ends before it sends anything.
constexpr const char* kHost = "https://common.example.com";

// Made before the engine, whose settings name it.
struct TextFolder {
  kelvaris::testing::TempDir dir{"idfa"};
};

// Bases are constructed in the order listed, so the folder exists when GameTest runs the settings
// lambda. Swapping the bases, or making the folder a member, would let that lambda read a
// directory not yet constructed.
class ManagerIDFATest : protected TextFolder, public kelvaris::testing::GameTest {
 protected:
  ManagerIDFATest()
      : GameTest({.settings = [this](engine::Settings& s) {
          s.Set("content.dir", dir.path());
          s.Set(ManagerIDFA::kCommonHostSetting, kHost);
        }}) {
    // The test keeps its own share of the service, so it can change the status and read the
    // recorded calls while the manager uses the same object.
    tracking = std::make_shared<ScriptedTrackingService>();
    engine::services::Services::Current().Use<engine::services::TrackingService>(tracking);
  }

  // A manager with its pre-prompt panel, on the iOS 14 path with a status that asks for the pre-prompt.
  ManagerIDFA* MakeIosManager() {
    SceneObject* obj = SceneObject::Create("ManagerIDFA");
    auto* manager = obj->AddComponent<ManagerIDFA>();
    SceneObject* panel = SceneObject::CreateUI("Popup", obj);
    panel->SetActive(false);
    manager->popup = panel;
    manager->txtTitle = SceneObject::CreateUI("TxtTitle", panel)->AddComponent<engine::ui::Text>();
    // Set after AddComponent because Awake assigns isIos14 from CheckVersionIOS14, which returns
    // false here.
    manager->isIos14 = true;
    manager->resIdfa = std::make_shared<Zandrel::IDFA::ResIDFA>();
    // ShowIDFA tests for non-zero, so 1 is enough to turn the prompt on.
    manager->resIdfa->status = 1;
    return manager;
  }

  std::shared_ptr<ScriptedTrackingService> tracking;
};

// Covers two ways through the open gate: no manager at all, and a manager whose isIos14 is false.
TEST_F(ManagerIDFATest, OnAndroidTheGateAnswersTrueInsideTheCall) {
  std::optional<bool> answer;
  ManagerIDFA::ShowIDFA([&](bool r) { answer = r; });  // no manager
  EXPECT_EQ(answer, true);
  EXPECT_FALSE(ManagerIDFA::IsIos14());

  auto* manager = SceneObject::Create("ManagerIDFA")->AddComponent<ManagerIDFA>();
  EXPECT_EQ(ManagerIDFA::instance.get(), manager);
  EXPECT_FALSE(manager->isIos14);
  // A status asking for the prompt is supplied on purpose, which leaves isIos14 as the sole
  // condition keeping the gate open.
  manager->resIdfa = std::make_shared<Zandrel::IDFA::ResIDFA>();
  manager->resIdfa->status = 1;
  // Emptied so that the true left by the first call cannot satisfy the next check.
  answer.reset();
  ManagerIDFA::ShowIDFA([&](bool r) { answer = r; });
  EXPECT_EQ(answer, true);
  EXPECT_FALSE(ManagerIDFA::IsIos14());
  EXPECT_EQ(tracking->registrations, 0);
}

// Walks one manager through the authorised answer, the held answer, closing twice and a missing
// status, with the answers collected in a single vector so that an extra or lost callback shows up
// as a wrong length.
TEST_F(ManagerIDFATest, OnIos14AnAuthorisedAppGoesOnAndAnyOtherWaitsForThePrePrompt) {
  ManagerIDFA* manager = MakeIosManager();
  EXPECT_TRUE(ManagerIDFA::IsIos14());
  // Authorize returns early for this status, before registering, which is why the registration
  // count further down is 1 and not 2 after two calls.
  tracking->status = TrackingStatus::Authorized;
  std::vector<bool> answers;
  ManagerIDFA::ShowIDFA([&](bool r) { answers.push_back(r); });
  EXPECT_EQ(answers, std::vector<bool>{true});

  tracking->status = TrackingStatus::NotDetermined;
  ManagerIDFA::ShowIDFA([&](bool r) { answers.push_back(r); });
  // Still one answer: the second callback is held until ClosePopup.
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(tracking->registrations, 1);
  EXPECT_EQ(tracking->conversionValues, std::vector<int32_t>{3});
  EXPECT_TRUE(manager->popup->activeSelf());
  EXPECT_EQ(manager->txtTitle->text(), "txtTitle");  // no rows: the key itself

  manager->MoveSetting();
  EXPECT_EQ(engine::Application::openedUrls().back(), ManagerIDFA::kSettingsUrl);
  manager->ClosePopup();
  EXPECT_FALSE(manager->popup->activeSelf());
  // The status is still NotDetermined when the panel closes, so the held callback receives false.
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  manager->ClosePopup();  // once per gate
  // SendCallBack emptied the held callback on the first close, so the second adds no answer.
  EXPECT_EQ(answers.size(), 2u);

  // No status answer: the gate stays open.
  manager->resIdfa.reset();
  ManagerIDFA::ShowIDFA([&](bool r) { answers.push_back(r); });
  EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
}

TEST_F(ManagerIDFATest, PrePromptTextsFollowTheSystemLanguageAndTheFirstRowOfANameWins) {
  {
    // The enclosing block closes the stream, so the text is on disk before the import opens the
    // file.
    std::ofstream out(dir.file("IDFA_Localized.json"));
    out << R"({"localizedTemp":[)"
           R"({"IndexName":"txtTitle","EN":"Title","KR":"KR title","TC":"TC title","SC":"SC title","JP":"JP title","DE":"DE title"},)"
           R"({"IndexName":"txtTitle","EN":"Second"}]})";
  }
  ManagerIDFA* manager = MakeIosManager();
  manager->ImportLocalizedJson();
  // The list keeps both txtTitle rows; the duplicate is dropped in the map alone.
  EXPECT_EQ(manager->localizedList.size(), 2u);
  using L = engine::SystemLanguage;
  // Chinese shares the SC column with ChineseSimplified, and French stands for the languages that
  // fall through to EN.
  const std::vector<std::pair<L, std::string>> table = {
      {L::English, "Title"},      {L::Korean, "KR title"},  {L::Japanese, "JP title"},
      {L::Chinese, "SC title"},   {L::ChineseSimplified, "SC title"},
      {L::ChineseTraditional, "TC title"}, {L::German, "DE title"}, {L::French, "Title"}};
  for (const auto& [language, text] : table) {
    // The lookup reads langType on each call, so changing it needs no new import.
    manager->langType = language;
    EXPECT_EQ(manager->GetIdfaLocalText("txtTitle"), text) << engine::SystemLanguageName(language);
  }
  EXPECT_EQ(manager->GetIdfaLocalText("txtDesc"), "txtDesc");

  // The temporary stream truncates the file and closes at the end of the statement, ready for the
  // next import.
  std::ofstream(dir.file("IDFA_Localized.json")) << "not json";
  manager->ImportLocalizedJson();
  // The rows of the earlier good import are gone too, since clearing comes before parsing.
  EXPECT_TRUE(manager->localizedDic.empty());
  EXPECT_TRUE(log.Contains("IDFA_Localized"));
}

TEST_F(ManagerIDFATest, TheStatusRequestSendsTheIdsAndKeepsAParsedAnswerOnly) {
  ManagerIDFA* manager = MakeIosManager();
  manager->stuidoID = "vy";
  manager->projectID = "kelvaris";
  const std::string url = std::string(kHost) + ManagerIDFA::kStatusPath;
  // The three replies are used in this order: a valid answer, broken JSON, then an empty body.
  fixture.fake().Queue(url, engine::net::FakeReply::Json(R"({"id":3,"app_name":"Kelvaris","status":1})"));
  fixture.fake().Queue(url, engine::net::FakeReply::Json("{broken"));
  fixture.fake().Queue(url, engine::net::FakeReply::Json(""));

  manager->StartRoutine(manager->ReqCheckGameServer());
  Frames(2);
  // The routine drops the answer preset by MakeIosManager, so a non-null pointer here comes from
  // the reply.
  ASSERT_TRUE(manager->resIdfa);
  EXPECT_EQ(manager->resIdfa->status, 1);
  EXPECT_EQ(manager->resIdfa->app_name, "Kelvaris");
  ASSERT_EQ(fixture.fake().requests().size(), 1u);
  EXPECT_EQ(fixture.fake().requests()[0].body, "studio_id=vy&app_key=kelvaris");

  // The first round starts with the parsed answer still held, so it proves the clearing; both
  // rounds then end with null, one after a parse failure and one after an empty body.
  for (int i = 0; i < 2; ++i) {
    manager->StartRoutine(manager->ReqCheckGameServer());
    EXPECT_FALSE(manager->resIdfa);  // cleared at the start
    Frames(2);
    EXPECT_FALSE(manager->resIdfa);
  }
}

}  // namespace
