// The keyed stages: entry by key, jewels or rewarded ad, the difficulty choice and the redraws.
#include <string>

#include "data/player/MNData.h"
#include "data/player/eGemConsumWhere.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "flow/CvsLoading.h"
#include "flow/MNGame.h"
#include "flow/StageBtnRoot.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"

using Zandrel::RewardedAdResult;

// What differs between the keyed stages.
struct StageBtnRoot::Keyed {
  eStageType type;
  // Names an integer in LocalPrefsEx. Pref reads a missing entry as 0, so a player without stored
  // data has no keys.
  const char* keyKey;
  const char* adsKey;
  bool jewelEntry;  // 100 jewels when no key is left; else no key does nothing
  // Goes to UseJewel and nowhere else. Stages without jewel entry carry NONE, because Enter
  // returns before it would be read.
  eGemConsumWhere where;
  bool storageCheck;
  const char* diffKey;   // null without a difficulty
  // Compared with the difficulty index in ChooseDiff and with the lock marks in Redraw. Null makes
  // Redraw leave the locks alone.
  const char* clearKey;  // cleared difficulties
  const char* placement;
  bool showPrice;  // key icon while keys are left, the price while none are
  bool colourKeys, colourAds;
  // The member pointers from here on tie a row to its own widgets and callbacks, so one Enter,
  // Ads, Reward and Redraw serve all the stages. A row must point at the members of its own stage,
  // or one stage's entry would redraw another.
  KeyedView StageBtnRoot::*view;
  int32_t StageBtnRoot::*redraws;
  void (StageBtnRoot::*refresh)();
  // Null together with diffKey. ChooseDiff calls it without a test, so a stage without
  // difficulties must not be passed there.
  void (StageBtnRoot::*diffRefresh)();
  // Has the full ad-callback signature. Ads fills the last two arguments with an empty string and
  // 0.0, and the callbacks ignore them.
  void (StageBtnRoot::*reward)(RewardedAdResult, const std::string&, double);
};

namespace {

using Keyed = StageBtnRoot::Keyed;
using kelvaris::Util;

// clang-format off
// type, key / free-ad keys, jewel entry and its place, storage check, difficulty / clear keys, placement,
// price shown, keys / free ads coloured, view, redraw count, redraw, difficulty redraw, ad result.
const Keyed kBoss{eStageType::BossEq, "BOSS_KEY_CNT", "BOSS_FREE_ADS_CNT", true, eGemConsumWhere::EqDungeon, true,
    "BOSS_EQ_STAGE", "BOSS_EQ_STAGE_CLEAR", "BOSS_STAGE_FREE_ENTER", true, false, false,
    &StageBtnRoot::_boss, &StageBtnRoot::bossRefreshCount, &StageBtnRoot::RefreshBoss, &StageBtnRoot::RefreshDiffUI,
    &StageBtnRoot::RewardCallbackBoss};
const Keyed kRelics{eStageType::Relics, "RELICS_KEY_CNT", "RELICS_FREE_ADS_CNT", true, eGemConsumWhere::RelicsDungeon,
    false, nullptr, nullptr, "RELICS_STAGE_FREE_ENTER", true, false, true,
    &StageBtnRoot::_relics, &StageBtnRoot::relicsRefreshCount, &StageBtnRoot::RefreshRelics, nullptr,
    &StageBtnRoot::RewardCallback};
// With jewelEntry false and showPrice false, running out of keys shows only as a red count, and a
// click on the enter button is ignored silently.
const Keyed kPetStone{eStageType::PetStone, "PET_STONE_KEY_CNT", "PET_STONE_FREE_ADS_CNT", false, eGemConsumWhere::NONE,
    false, nullptr, nullptr, "PET_STONE_STAGE_FREE_ENTER", false, true, false,
    &StageBtnRoot::_petStone, &StageBtnRoot::petStoneRefreshCount, &StageBtnRoot::RefreshPetStone, nullptr,
    &StageBtnRoot::RewardCallbackPetStone};
const Keyed kThunder{eStageType::ThunderSkill, "THUNDER_SKILL_STAGE_KEY_CNT", "THUNDER_SKILL_STAGE_FREE_ADS_CNT", false,
    eGemConsumWhere::NONE, false, "THUNDER_SKILL_DIFF", "THUNDER_SKILL_STAGE_CLEAR", "THUNDER_SKILL_STAGE_FREE_ENTER",
    false, true, true, &StageBtnRoot::_thunderSkill, &StageBtnRoot::thunderSkillRefreshCount,
    &StageBtnRoot::RefreshThunderSkill, &StageBtnRoot::RefreshTunderSkillDiffUI,
    &StageBtnRoot::RewardCallbackThunderSkill};
const Keyed kHalloween{eStageType::HalloweenEvent, "Halloween_STAGE_KEY_CNT", "Halloween_STAGE_FREE_ADS_CNT", true,
    eGemConsumWhere::HalloweenStage, false, "Halloween_DIFF", "Halloween_STAGE_CLEAR", "Halloween_STAGE_FREE_ENTER",
    true, false, false, &StageBtnRoot::_halloween, &StageBtnRoot::halloweenRefreshCount,
    &StageBtnRoot::RefreshHalloween, &StageBtnRoot::RefreshHalloweenDiffUI, &StageBtnRoot::RewardCallbackHalloween};
const Keyed kScroll{eStageType::ScrollStage, "Scroll_STAGE_KEY_CNT", "Scroll_STAGE_FREE_ADS_CNT", true,
    eGemConsumWhere::ScrollStage, false, "Scroll_DIFF", "Scroll_STAGE_CLEAR", "Scroll_STAGE_FREE_ENTER",
    true, false, false, &StageBtnRoot::_scroll, &StageBtnRoot::scrollRefreshCount,
    &StageBtnRoot::RefreshScroll, &StageBtnRoot::RefreshScrollDiffUI, &StageBtnRoot::RewardCallbackScroll};
// clang-format on

int32_t Pref(const char* key) { return LocalPrefsEx::getInt(key, 0); }

// A reference that yields null is skipped, so a redraw also works on a panel with unbound marks.
void Show(const engine::Ref<engine::SceneObject>& go, bool active) {
  if (engine::SceneObject* obj = go.get()) obj->SetActive(active);
}

// Sets the colour in both directions, so a label that turned red at 0 goes back to white once the
// count is refilled.
void Warn(engine::ui::Text* label, int32_t count) {
  if (label) label->SetColor(count > 0 ? engine::Color::white() : engine::Color::red());
}

// Runs after the key, jewels or free entry have been spent. Members of StageBtnRoot must write
// ::Enter, since their own Enter hides this one.
void Enter(eStageType type) {
  if (MNGame* game = MNGame::ins.get()) game->InitStage(type);
  if (CvsInven* inven = CvsInven::ins.get()) inven->PopupAllClose();
}

// The check mark of the chosen difficulty and the description.
void DrawDiff(const StageBtnRoot::DiffView& view, int32_t d, const std::string& desc) {
  // Every mark is set on each call, which clears the previous choice. An index outside the list
  // leaves no mark shown.
  for (size_t i = 0; i < view._goCheck.size(); ++i) Show(view._goCheck[i], static_cast<int32_t>(i) == d);
  if (engine::ui::Text* label = view._txtDesc.get()) label->SetText(desc);
}

}  // namespace

// ---- Entries

void StageBtnRoot::Enter(const Keyed& stage) {
  // All refusals come before any payment, so a refused click costs nothing. With a full storage
  // during a special stage, only the storage message appears.
  if (stage.storageCheck && StorageFull()) {
    Alert("local_299");
    return;
  }
  if (OffMainLine()) {
    Alert("local_160");
    return;
  }
  // A key is spent before jewels are considered: with 1 key and 500 jewels the player ends with 0
  // keys and still 500 jewels.
  if (const int32_t keys = Pref(stage.keyKey); keys > 0) {
    LocalPrefsEx::setInt(stage.keyKey, keys - 1);
  } else if (!stage.jewelEntry) {
    // No message here: the red key count is the hint on the stages that take no jewels.
    return;
  } else if (MNData* data = MNData::ins.get(); data && data->GetJewel() >= kJewelPrice) {
    // Jewels belong to the user data, so this branch saves it at once. Keys are stored through
    // LocalPrefsEx and need no such save.
    data->UseJewel(kJewelPrice, true, stage.where);
    data->SaveUserDataLocal();
  } else {
    // Also reached when there is no MNData instance to pay from.
    Alert("local_45");
    return;
  }
  (this->*stage.refresh)();
  ::Enter(stage.type);
}

// These handlers take no arguments so that the layout can bind them to buttons as plain member
// pointers.
void StageBtnRoot::OnClickBossEnter() { Enter(kBoss); }
void StageBtnRoot::OnClickRelicsEnter() { Enter(kRelics); }
void StageBtnRoot::OnClickPetStoneEnter() { Enter(kPetStone); }
void StageBtnRoot::OnClickThunderEnter() { Enter(kThunder); }
void StageBtnRoot::OnClickHalloweenEnter() { Enter(kHalloween); }
void StageBtnRoot::OnClickScrollEnter() { Enter(kScroll); }

// ---- Rewarded-ad entries

bool StageBtnRoot::AdEntryOpen(const Keyed& stage) {
  // The first reason that applies wins: a full storage, then a running special stage, then no free
  // entry left. A full storage with 0 free entries therefore reports the storage.
  const char* refusal = stage.storageCheck && StorageFull() ? "local_299"
                        : OffMainLine()                     ? "local_160"
                        : Pref(stage.adsKey) <= 0           ? "local_162"
                                                            : nullptr;
  if (refusal) Alert(refusal);
  return !refusal;
}

// Nothing is spent here. The free entry is taken in Reward, once the ad has been answered.
void StageBtnRoot::Ads(const Keyed& stage) {
  if (!AdEntryOpen(stage)) return;
  // Raised before the request, so that even an immediate answer finds the blocker up and can lower
  // it.
  CvsLoading::WaitForAd();
  // The answer may arrive after the panel is destroyed, so the callback holds a checked reference
  // and not the bare pointer.
  const engine::Ref<StageBtnRoot> self(this);
  const auto reward = stage.reward;
  Zandrel::AdManager::Instance().ShowRewardedAd(
      [self, reward](RewardedAdResult result) {
        // Reward lowers the blocker itself. Without a panel it cannot run, so the other branch has
        // to do it.
        if (StageBtnRoot* panel = self.get()) {
          (panel->*reward)(result, std::string(), 0.0);
        } else {
          CvsLoading::SetActive(false);  // the lobby went away meanwhile
        }
      },
      stage.placement);
}

// The blocker is lowered for every result, before any return, so that a failed ad does not leave
// the screen covered.
void StageBtnRoot::Reward(const Keyed& stage, RewardedAdResult result) {
  CvsLoading::SetActive(false);
  if (result != RewardedAdResult::Received) return;
  // The answer may come after the time-out, when the player has entered something else meanwhile.
  if (!AdEntryOpen(stage)) return;
  // AdEntryOpen has just confirmed a count above 0, so this cannot go negative: 3 becomes 2, and 1
  // becomes 0.
  LocalPrefsEx::setInt(stage.adsKey, Pref(stage.adsKey) - 1);
  (this->*stage.refresh)();
  ::Enter(stage.type);
}

void StageBtnRoot::OnClickBossAds() { Ads(kBoss); }
void StageBtnRoot::OnClickRelicsAds() { Ads(kRelics); }
void StageBtnRoot::OnClickPetStoneAds() { Ads(kPetStone); }
void StageBtnRoot::OnClickThunderAds() { Ads(kThunder); }
void StageBtnRoot::OnClickHalloweenAds() { Ads(kHalloween); }
void StageBtnRoot::OnClickScrollAds() { Ads(kScroll); }

void StageBtnRoot::RewardCallbackBoss(RewardedAdResult result, const std::string&, double) { Reward(kBoss, result); }
// The callback without a stage in its name belongs to the relics stage.
void StageBtnRoot::RewardCallback(RewardedAdResult result, const std::string&, double) { Reward(kRelics, result); }
void StageBtnRoot::RewardCallbackPetStone(RewardedAdResult result, const std::string&, double) {
  Reward(kPetStone, result);
}
void StageBtnRoot::RewardCallbackThunderSkill(RewardedAdResult result, const std::string&, double) {
  Reward(kThunder, result);
}
void StageBtnRoot::RewardCallbackHalloween(RewardedAdResult result, const std::string&, double) {
  Reward(kHalloween, result);
}
void StageBtnRoot::RewardCallbackScroll(RewardedAdResult result, const std::string&, double) {
  Reward(kScroll, result);
}

// ---- Difficulties

void StageBtnRoot::ChooseDiff(const Keyed& stage, int32_t diff) {
  // The stored difficulty stays fixed while a special stage runs.
  if (OffMainLine()) {
    Alert("local_160");
    return;
  }
  if (diff < 0 || diff >= kDiffCount) {
    Debug::LogWarning("StageBtnRoot: no difficulty " + std::to_string(diff));
    return;
  }
  // Difficulty n needs n clears: with 2 cleared, 0 to 2 can be chosen and 3 is ignored without a
  // message. Difficulty 0 needs none.
  if (Pref(stage.clearKey) < diff) return;  // still locked
  // Must be stored before the redraw, which reads the choice back from the preferences. The locks
  // depend on clears and not on the choice, so no full Redraw follows.
  LocalPrefsEx::setInt(stage.diffKey, diff);
  (this->*stage.diffRefresh)();
}

void StageBtnRoot::OnClickDiff(int32_t diff) { ChooseDiff(kBoss, diff); }
void StageBtnRoot::OnClickThunderSkillDiff(int32_t diff) { ChooseDiff(kThunder, diff); }
void StageBtnRoot::OnClickHalloweenDiff(int32_t diff) { ChooseDiff(kHalloween, diff); }
void StageBtnRoot::OnClickScrollDiff(int32_t diff) { ChooseDiff(kScroll, diff); }

// ---- Redraws

void StageBtnRoot::Redraw(const Keyed& stage) {
  // Counts calls, whether or not any label is bound.
  ++(this->*stage.redraws);
  const KeyedView& view = this->*stage.view;
  const int32_t keys = Pref(stage.keyKey);
  const int32_t ads = Pref(stage.adsKey);
  engine::ui::Text* keyLabel = view._txtKeyCnt.get();
  engine::ui::Text* adsLabel = view._txtFreeAds.get();
  if (keyLabel) keyLabel->SetText("x" + std::to_string(keys));
  // Gives, for 2 entries left of 3, "(2/3) " followed by the translated words.
  if (adsLabel) adsLabel->SetText(engine::text::Format("({0}/{1}) ", ads, kMaxFreeAds) + Word("local_114"));
  // Exactly one of icon and price is visible afterwards. Stages without a price leave both hidden,
  // as the layout created them.
  if (stage.showPrice) {
    Show(view._goKeyIcon, keys > 0);
    Show(view._goPrice, keys <= 0);
  }
  if (stage.colourKeys) Warn(keyLabel, keys);
  if (stage.colourAds) Warn(adsLabel, ads);
  if (stage.clearKey) {
    // Mark i stands for difficulty i + 1, open once i + 1 difficulties are cleared.
    const int32_t clear = Pref(stage.clearKey);
    // With 3 clears, marks 0 to 2 disappear and mark 3, for difficulty 4, stays.
    for (size_t i = 0; i < view._goDiffLock.size(); ++i) Show(view._goDiffLock[i], static_cast<int32_t>(i) >= clear);
  }
}

void StageBtnRoot::RefreshBoss() { Redraw(kBoss); }
void StageBtnRoot::RefreshRelics() { Redraw(kRelics); }
void StageBtnRoot::RefreshPetStone() { Redraw(kPetStone); }
void StageBtnRoot::RefreshThunderSkill() { Redraw(kThunder); }
void StageBtnRoot::RefreshHalloween() { Redraw(kHalloween); }
void StageBtnRoot::RefreshScroll() { Redraw(kScroll); }

void StageBtnRoot::RefreshDiffUI() {
  const int32_t d = Pref(kBoss.diffKey);
  // Each difficulty adds 5 levels, and the last one gets 10 more. With a base of 50, difficulty 0
  // gives 55, difficulty 3 gives 70 and difficulty 4 gives 20 + 50 + 15 = 85.
  const int32_t level = 5 * d + Util::BEFORE_MAX_LEVEL + (d == 4 ? 15 : 5);
  DrawDiff(_bossDiff, d, engine::text::Format(Word("local_182"), level));
  for (const auto& label : _txtBossRewardLv) {
    if (engine::ui::Text* t = label.get()) t->SetText("Lv." + std::to_string(level));
  }
}

void StageBtnRoot::RefreshTunderSkillDiffUI() {
  // What a clear of the chosen difficulty grants, as the event and scroll descriptions.
  const int32_t d = Pref(kThunder.diffKey);
  // The stored difficulty counts from 0 while the lookup is asked from 1, hence d + 1. The event
  // and scroll texts do the same.
  DrawDiff(_thunderSkillDiff, d, engine::text::Format(Word("local_218"), Util::GetThunderStageSkillCnt(d + 1)));
}

void StageBtnRoot::RefreshHalloweenDiffUI() {
  const int32_t d = Pref(kHalloween.diffKey);
  DrawDiff(_halloweenDiff, d, engine::text::Format(Word("local_257"), Util::GetHalloweenCnt(d + 1)));
}

void StageBtnRoot::RefreshScrollDiffUI() {
  const int32_t d = Pref(kScroll.diffKey);
  DrawDiff(_scrollDiff, d, engine::text::Format(Word("stage_scroll_desc"), Util::GetScrollCnt(d + 1)));
}
