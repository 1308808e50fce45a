// The loading blocker: its scene shape, the static switch and the rewarded-ad time-out.
#include "flow/CvsLoading.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/StoreSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/CvsSimpleAleart.h"
#include "framework/LanguageManager.h"
#include "framework/MNObjectPool.h"
#include "framework/PooledObject.h"
#include "framework/TextRowSource.h"

namespace {

using engine::SceneObject;

constexpr const char* kAdFailText = "The ad could not be loaded.";

class AdFailRow : public TextRowSource {
 public:
  AdFailRow() { SetCurrent(this); }
  ~AdFailRow() override { ClearCurrent(this); }
  std::optional<std::string_view> GetLanguageText(std::string_view name) const override {
    if (name == "Ad_load_fail") return kAdFailText;
    return std::nullopt;
  }
  std::optional<std::string_view> GetLanguageText(int) const override { return std::nullopt; }
};

// A lobby with the text manager, the floating-message pool (one panel) and, when asked, the blocker.
class CvsLoadingTest : public ::testing::Test {
 protected:
  CvsLoadingTest() {
    eng.System<engine::StoreSystem>().Use(plain, nullptr);
    SceneObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    CvsSimpleAleart::RegisterPrefab();
    SceneObject* obj = SceneObject::Create("ObjectPool");
    obj->SetActive(false);
    pool = obj->AddComponent<MNObjectPool>(
        MNPool::Entries{std::make_shared<PooledObject>(CvsSimpleAleart::kPoolKey, "", 1)});
    obj->SetActive(true);
    panel = pool->GetPoolItem(CvsSimpleAleart::kPoolKey)->poolList.front()->GetComponent<CvsSimpleAleart>();
  }

  // The blocker as the lobby places it: an inactive object that is its own root, woken once.
  CvsLoading* MakeBlocker() {
    SceneObject* go = SceneObject::CreateUI("CvsLoading");
    go->SetActive(false);
    auto* blocker = go->AddComponent<CvsLoading>();
    blocker->_goRoot = go;
    go->SetActive(true);
    return blocker;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Step(0.05f);
  }
  bool Floated() const { return panel->gameObject()->activeSelf(); }
  std::string FloatedText() const { return panel->_txtDesc->text(); }

  std::shared_ptr<engine::MemoryPlainStore> plain = std::make_shared<engine::MemoryPlainStore>();
  AdFailRow rows;
  engine::LogCapture log;
  engine::Engine eng;
  MNObjectPool* pool = nullptr;
  CvsSimpleAleart* panel = nullptr;
};

TEST_F(CvsLoadingTest, WakesHiddenAndTheLastCallWins) {
  CvsLoading* blocker = MakeBlocker();
  SceneObject* root = blocker->gameObject();
  EXPECT_EQ(CvsLoading::ins.get(), blocker);
  EXPECT_FALSE(root->activeSelf());

  CvsLoading::SetActive(true);
  EXPECT_TRUE(root->activeSelf());
  CvsLoading::SetActive(true);
  CvsLoading::SetActive(false);  // no nesting: one hide drops two shows
  EXPECT_FALSE(root->activeSelf());
  CvsLoading::SetActive(false);
  CvsLoading::SetActive(true);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(CvsLoadingTest, WithoutABlockerNothingHappens) {
  // The intro scene has no blocker; a lobby's blocker is gone once its scene is.
  for (bool lobbyWasThere : {false, true}) {
    SCOPED_TRACE(lobbyWasThere);
    if (lobbyWasThere) engine::Object::DestroyImmediate(MakeBlocker()->gameObject());
    EXPECT_EQ(CvsLoading::ins.get(), nullptr);
    CvsLoading::SetActive(true);
    CvsLoading::SetActive(false);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
  }
}

TEST_F(CvsLoadingTest, AdThatNeverAnswersDropsTheBlockerAfterFiveGameSeconds) {
  // On game time: at half speed the wait lasts ten real seconds.
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    engine::Time::SetTimeScale(scale);
    CvsLoading* blocker = MakeBlocker();
    SceneObject* root = blocker->gameObject();
    const int frames = static_cast<int>(5.0f / scale / 0.05f + 0.5f);

    CvsLoading::WaitForAd();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(engine::tween::IsTweening(CvsLoading::kAdTimeOutId));
    Frames(frames - 2);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FALSE(Floated());
    Frames(3);
    EXPECT_FALSE(root->activeSelf());
    ASSERT_TRUE(Floated());
    EXPECT_EQ(FloatedText(), kAdFailText);
    EXPECT_FALSE(engine::tween::IsTweening(CvsLoading::kAdTimeOutId));

    // The late answer drops the hidden blocker again: nothing changes, nothing floats anew.
    Frames(40);  // the message has gone back to its pool
    ASSERT_FALSE(Floated());
    CvsLoading::SetActive(false);
    Frames(120);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(Floated());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    engine::Object::DestroyImmediate(root);
  }
}

TEST_F(CvsLoadingTest, OneHideCancelsEveryPendingAdWait) {
  SceneObject* root = MakeBlocker()->gameObject();
  CvsLoading::WaitForAd();
  Frames(20);
  CvsLoading::WaitForAd();  // a second ad while the first is awaited
  Frames(20);
  CvsLoading::SetActive(false);  // the first answer
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FALSE(engine::tween::IsTweening(CvsLoading::kAdTimeOutId));
  Frames(200);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FALSE(Floated());

  // A raise without a time-out stays up until it is dropped.
  CvsLoading::SetActive(true);
  Frames(200);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_FALSE(Floated());
}

TEST_F(CvsLoadingTest, BadScenesAreLoggedNotFatal) {
  // A second blocker takes over, with a warning.
  CvsLoading* first = MakeBlocker();
  CvsLoading* second = MakeBlocker();
  EXPECT_EQ(CvsLoading::ins.get(), second);
  EXPECT_EQ(log.Count("a second blocker"), 1);
  CvsLoading::SetActive(true);
  EXPECT_TRUE(second->gameObject()->activeSelf());
  EXPECT_FALSE(first->gameObject()->activeSelf());

  // A blocker without its root: the call is logged and still cancels the ad time-out.
  second->_goRoot = nullptr;
  engine::tween::NewSequence().AppendInterval(5.0f).SetId(CvsLoading::kAdTimeOutId);
  CvsLoading::SetActive(false);
  EXPECT_EQ(log.Count("no root"), 1);
  EXPECT_FALSE(engine::tween::IsTweening(CvsLoading::kAdTimeOutId));
}

}  // namespace
