#pragma once
// The special-stage panel of the lobby menu: four timed free stages with their cool-downs, and six keyed
// stages entered with a daily key, 100 jewels where allowed, or a rewarded ad. It keeps the chosen
// difficulties, the level and best-stage locks, adds played time every minute and shows the time left
// until the daily reset.
//
// Counts and choices are ints in LocalPrefsEx; the daily reset refills keys and free-ad entries.
// Sources: StageBtnRoot.cpp (creation, timed stages, routines, locks), StageBtnRoot_Keyed.cpp (keyed
// entries, ads, difficulties, redraws), StageBtnRoot_Layout.cpp (the panel's scene objects).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/eStageType.h"
#include "sdk/AdManager.h"

namespace engine {
class Routine;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class ScrollRect;
class Text;
}  // namespace engine::ui

class StageBtnRoot : public engine::Component {
 public:
  // Set at creation; null outside the lobby scene.
  static inline engine::Ref<StageBtnRoot> ins;

  static constexpr int kTimedCount = 4;
  static constexpr int kDiffCount = 5;
  // Free-ad entries a day (the label's maximum).
  static constexpr int kMaxFreeAds = 3;
  static constexpr int kJewelPrice = 100;
  static constexpr float kTick = 0.1f;

  // The labels and marks of one keyed stage.
  struct KeyedView {
    engine::Ref<engine::ui::Text> _txtKeyCnt;
    engine::Ref<engine::ui::Text> _txtFreeAds;
    engine::Ref<engine::SceneObject> _goKeyIcon;  // while keys are left
    engine::Ref<engine::SceneObject> _goPrice;    // the 100-jewel price, while none are left
    // Lock mark i shows while i is at least the clear count.
    std::vector<engine::Ref<engine::SceneObject>> _goDiffLock;
  };
  // The difficulty choice of one keyed stage.
  struct DiffView {
    std::vector<engine::Ref<engine::SceneObject>> _goCheck;  // one per difficulty
    engine::Ref<engine::ui::Text> _txtDesc;
  };

  // What differs between the keyed stages (StageBtnRoot_Keyed.cpp).
  struct Keyed;

  // ---- Fields
  std::array<int32_t, kTimedCount> _coolTime{180, 300, 600, 300};
  std::array<eStageType, kTimedCount> _timeStageType{eStageType::Gold, eStageType::Item, eStageType::SkillBook,
                                                     eStageType::ExpStage};
  // Per timed stage, game time towards the next whole second of its cool-down.
  std::array<float, kTimedCount> _timeCheck{};
  int32_t _selectIdx = 0;
  // Game time towards the next minute of played time; float on purpose: 600 ticks make 59.99966.
  float _tickTime = 0.0f;

  // The scroll list of the stage entries.
  engine::Ref<engine::ui::ScrollRect> _scrollRect;
  std::array<engine::Ref<engine::ui::Text>, kTimedCount> _txtTimeList;
  std::array<engine::Ref<engine::SceneObject>, kTimedCount> _goLockRoot;  // cover while a cool-down runs
  std::vector<engine::Ref<engine::SceneObject>> _goBtnLockList;           // covers below the dungeon stage
  engine::Ref<engine::SceneObject> _goBtnNoti;
  engine::Ref<engine::SceneObject> _goBossGiveUp;
  std::vector<engine::Ref<engine::ui::Text>> _txtResetTimer;
  engine::Ref<engine::SceneObject> _goBossStageLock;
  engine::Ref<engine::SceneObject> _goThunderSkillStageLock;
  engine::Ref<engine::SceneObject> _goCowRoomLockDesc;

  KeyedView _boss, _relics, _petStone, _thunderSkill, _halloween, _scroll;
  DiffView _bossDiff, _thunderSkillDiff, _halloweenDiff, _scrollDiff;
  // The boss-equipment reward-level labels ("Lv." and the level).
  std::vector<engine::Ref<engine::ui::Text>> _txtBossRewardLv;

  // ---- Timed stages and routines (StageBtnRoot.cpp)
  void OnClickBtn(int32_t idx);
  void StartStage();
  void ResetStageTime(int32_t idx);
  // One tick of every cool-down.
  void RefreshTime();
  void RefreshBtn(int32_t i, int32_t curTime);
  void UpdateActiveCheck();
  // Best-stage locks of the timed stages; at exactly the dungeon stage lights the notice dot when one of
  // the first three has no cool-down running.
  void RefreshLockBtn();
  // Level locks of the cow room, the boss-equipment and the thunder-skill stages.
  void RefreshLevelUp();

  // ---- Keyed stages (StageBtnRoot_Keyed.cpp)
  void OnClickBossEnter();
  void OnClickRelicsEnter();
  void OnClickPetStoneEnter();
  void OnClickThunderEnter();
  void OnClickHalloweenEnter();
  void OnClickScrollEnter();

  void OnClickBossAds();
  void OnClickRelicsAds();
  void OnClickPetStoneAds();
  void OnClickThunderAds();
  void OnClickHalloweenAds();
  void OnClickScrollAds();
  void RewardCallbackBoss(Zandrel::RewardedAdResult result, const std::string& itemType, double amount);
  void RewardCallback(Zandrel::RewardedAdResult result, const std::string& itemType, double amount);
  void RewardCallbackPetStone(Zandrel::RewardedAdResult result, const std::string& itemType, double amount);
  void RewardCallbackThunderSkill(Zandrel::RewardedAdResult result, const std::string& itemType, double amount);
  void RewardCallbackHalloween(Zandrel::RewardedAdResult result, const std::string& itemType, double amount);
  void RewardCallbackScroll(Zandrel::RewardedAdResult result, const std::string& itemType, double amount);

  void OnClickDiff(int32_t diff);
  void OnClickThunderSkillDiff(int32_t diff);
  void OnClickHalloweenDiff(int32_t diff);
  void OnClickScrollDiff(int32_t diff);

  // Redraw one keyed stage (keys, free entries, price, difficulty locks).
  void RefreshBoss();
  void RefreshRelics();
  void RefreshPetStone();
  void RefreshThunderSkill();
  void RefreshHalloween();
  void RefreshScroll();
  // Redraw one difficulty choice (check marks and description).
  void RefreshDiffUI();
  void RefreshTunderSkillDiffUI();
  void RefreshHalloweenDiffUI();
  void RefreshScrollDiffUI();

  // ---- Layout (StageBtnRoot_Layout.cpp)
  // Builds the panel under parent with every label, cover and mark bound and every button wired; the
  // panel wakes at once when parent is active.
  static StageBtnRoot* Build(engine::SceneObject* parent);

  // How often each redraw ran: callers elsewhere (stage clears, level and best-stage checks) are tested
  // by them.
  int32_t bossRefreshCount = 0;
  int32_t levelUpRefreshCount = 0;
  int32_t lockRefreshCount = 0;
  int32_t thunderSkillRefreshCount = 0;
  int32_t halloweenRefreshCount = 0;
  int32_t scrollRefreshCount = 0;
  int32_t relicsRefreshCount = 0;
  int32_t petStoneRefreshCount = 0;

 protected:
  void Awake() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  static std::string Word(std::string_view key);
  static void Alert(std::string_view key);
  // A special stage or arena room runs, or a stage switch already waits (a second entry would be spent
  // on a switch the stage controller drops); also without a stage controller.
  static bool OffMainLine();
  static bool StorageFull();
  engine::Routine Init();
  engine::Routine UpdateTime();
  void Enter(const Keyed& stage);
  // The checks of an ad entry, before the ad and again on its answer: storage (boss equipment), main
  // line, free entries left; a refusal floats its message.
  bool AdEntryOpen(const Keyed& stage);
  void Ads(const Keyed& stage);
  void Reward(const Keyed& stage, Zandrel::RewardedAdResult result);
  void ChooseDiff(const Keyed& stage, int32_t diff);
  void Redraw(const Keyed& stage);
  void ShowNoti();
};
