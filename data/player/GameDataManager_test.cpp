/*
 * Runs HandleVersionDta in a small engine and reads the resulting message box through its named
 * child objects. StartUp builds the scene and Status makes the input record. One test expects no
 * box at all; the other follows a blocking status from the hidden loading popup, through the box
 * texts and a back press that must change nothing, to the confirm click, whose effect is read from
 * Application's recorded URLs and quit flag.
 */
#include "data/player/GameDataManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "framework/Language.h"
#include "framework/LanguageManager.h"
#include "online/VersionRecords.h"
#include "testing/engine/UiDriver.h"
#include "ui_kit/LoadingPop.h"
#include "ui_kit/MessagePop.h"
#include "ui_kit/StockPopups.h"
#include "ui_kit/UEPopup.h"
#include "testing/GameFixture.h"

namespace {

using engine::Application;
using kelvaris::testing::UiDriver;

constexpr float kDt = 0.02f;
constexpr const char* kMarket = "https://store.example/app/kelvaris";

// One start-up: an engine of its own (fresh recorded quit and URL requests), the stock popups, a
// language manager on the stored language and the manager under test.
struct StartUp {
  // The language is stored before the LanguageManager is created, because the manager takes it
  // from the store.
  explicit StartUp(Language language) {
    plain->SetInt("LANGUAGE", static_cast<int>(language));
    lm = engine::SceneObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    manager = engine::SceneObject::Create("GameDataManager")->AddComponent<GameDataManager>();
  }
  void Run(float seconds) {
    // Adding 0.5 rounds the step count: 0.3 s at 0.02 s is 15 steps, even if the float quotient
    // falls just below 15.
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) eng.Step(kDt);
  }

  // Must stay ahead of eng and plain: members initialise in declaration order, and both are taken
  // from this fixture.
  kelvaris::testing::GameFixture game{
      {.popups = true, .settings = [](engine::Settings& s) { s.Set("framework.market_url", kMarket); }}};
  engine::Engine& eng = game.eng();
  std::shared_ptr<engine::MemoryPlainStore> plain = game.plain();
  LanguageManager* lm = nullptr;
  GameDataManager* manager = nullptr;
};

VersionInfo Status(int32_t status) {
  VersionInfo info;
  info.status = status;
  return info;
}

TEST(GameDataManagerTest, OtherStatusesLetTheStartUpGoOn) {
  StartUp s(Language::EN);
  // Covers the gaps between the blocking statuses (2, 4), both neighbours of the range (0, 6) and
  // a negative value.
  for (int32_t status : {0, 2, 4, 6, -1}) {
    EXPECT_TRUE(s.manager->HandleVersionDta(Status(status))) << status;
  }
  EXPECT_EQ(engine::FindObjectOfType<MessagePop>(true), nullptr);
}

TEST(GameDataManagerTest, BlockingStatusesShowTheirMessageAndAction) {
  struct Case {
    int32_t status;
    Language language;
    const char* message;  // null: the built-in server-check text
    bool opensMarket;
  };
  const Case cases[] = {
      {1, Language::EN, "A new version has been released. Please update.", true},
      {3, Language::EN, nullptr, false},
      {5, Language::EN, "Your account has been suspended.", false},
      // No Russian built-ins: the English ones fill the box.
      {5, Language::RU, "Your account has been suspended.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    StartUp s(c.language);
    ASSERT_EQ(s.lm->Language(), c.language);
    // Raised first, so that its absence after the call shows that HandleVersionDta hid it.
    LoadingPop::ShowPopup();
    ASSERT_TRUE(LoadingPop::instance);

    EXPECT_FALSE(s.manager->HandleVersionDta(Status(c.status)));
    EXPECT_FALSE(LoadingPop::instance);
    MessagePop* pop = engine::FindObjectOfType<MessagePop>();
    ASSERT_NE(pop, nullptr);
    // Tells later whether the box outlived the back press, which the raw pointer could not.
    engine::Ref<MessagePop> alive(pop);
    UiDriver ui(pop->gameObject());
    s.Run(0.3f);

    EXPECT_EQ(ui.Text("Body/Title"), "MESSAGE");
    // The status 3 row has no literal and compares with the manager's own text; the emptiness
    // check after it keeps two empty strings from passing as a match.
    EXPECT_EQ(ui.Text("Body/Message"), c.message ? std::string(c.message) : s.lm->GetServerCheckText());
    EXPECT_FALSE(ui.Text("Body/Message").empty());
    EXPECT_EQ(ui.Text("Body/Button1"), "OKAY");
    EXPECT_FALSE(ui.IsShown("Body/Button2"));
    EXPECT_FALSE(ui.IsShown("Body/BtnClose"));

    UiDriver().PressBack();  // not closable
    s.Run(0.3f);
    ASSERT_TRUE(alive);
    // Neither action may run before the confirm click, so both records are still untouched here.
    EXPECT_TRUE(Application::openedUrls().empty());
    EXPECT_FALSE(Application::quitRequested());

    EXPECT_TRUE(ui.Click("Body/Button1"));
    if (c.opensMarket) {
      EXPECT_EQ(Application::openedUrls(), std::vector<std::string>{kMarket});
      EXPECT_FALSE(Application::quitRequested());
    } else {
      EXPECT_TRUE(Application::openedUrls().empty());
      EXPECT_TRUE(Application::quitRequested());
    }
  }
}

}  // namespace
