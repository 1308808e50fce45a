// Experience, level-up rewards and the guide quest.
#include "data/player/MNData.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "data/player/SSSkillData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/text/EnumNames.h"
#include "flow/CvsInGame.h"
#include "flow/StageBtnRoot.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNSound.h"
#include "screens/CvsInven.h"
#include "sdk/MNAppEvent.h"

namespace {

constexpr int32_t kNoExpRowNeed = std::numeric_limits<int32_t>::max();
constexpr int32_t kLevelUpJewels = 50;
constexpr int32_t kUnlockSkillCards = 10;
// Skills unlocked up to this level go straight into a free slot.
constexpr int32_t kAutoEquipLevel = 4;
constexpr int32_t kLastQuestStep = 11;
constexpr int32_t kQuestTargets[kLastQuestStep] = {10, 1, 1, 1, 30, 1, 1, 1, 1000, 3000, 5000};
constexpr int32_t kOtherQuestTarget = 999;

bool OffersPacks(int32_t level) { return level % 10 == 0 && level >= 10 && level <= 60; }

void RefreshQuestHud() {
  if (CvsInGame::ins) CvsInGame::ins->RefreshQuestUI();
}

}  // namespace

// ---- Experience

int32_t MNData::GetNeedExp() const {
  if (userData.level >= GetIntConfig(ConfigType::user_level_max)) return 0;
  auto spec = SpecDataManager::Instance();
  auto row = spec ? spec->GetExp(userData.level) : nullptr;
  return row ? row->exp : kNoExpRowNeed;
}

void MNData::AddExp(int32_t exp) {
  const int32_t cap = GetIntConfig(ConfigType::user_level_max);
  if (userData.level >= cap) return;
  userData.exp += exp;
  userData.accGetExp += exp;

  // Each level reached runs its own steps and then a pass with nothing more to add, which may level up
  // again; every pass that levels up refreshes the HUD after the passes it started, the innermost pass
  // first. The passes run in a loop here, not nested calls, so a large gain cannot exhaust the stack.
  int32_t levelUps = 0;
  bool innermostRefreshes = true;
  for (;;) {
    const int64_t need = GetNeedExp();
    if (userData.exp < need) break;
    userData.exp -= need;
    userData.level += 1;
    if (userData.level >= cap) {
      userData.exp = 0;
      if (MNAppEvent::ins) MNAppEvent::ins->MaxLevelComplete();
    }
    if (OffersPacks(userData.level) && CvsInven::ins) CvsInven::ins->AllOpenPack();
    LevelUpRewardCheck();
    ++levelUps;
    if (userData.level >= cap) {
      innermostRefreshes = false;  // the pass after reaching the cap returns before the HUD
      break;
    }
  }

  CvsInGame* hud = CvsInGame::ins.get();
  if (!hud) return;
  const int32_t need = GetNeedExp();
  // At the cap the need is 0 and the bar is emptied whatever the ratio says.
  const float ratio = need > 0 ? static_cast<float>(userData.exp) / static_cast<float>(need) : 0.0f;
  if (innermostRefreshes) hud->RefreshExp(userData.level, ratio, false);
  for (int32_t i = 0; i < levelUps; ++i) hud->RefreshExp(userData.level, ratio, true);
}

void MNData::LevelUpRewardCheck() {
  if (MNSound::ins) MNSound::ins->PlaySound("kw_sfx_levelup", 1.0f);
  if (CvsInven::ins) CvsInven::ins->RefreshShopItemLevel();
  // The HUD credits the jewels as they land.
  if (CvsInGame::ins) CvsInGame::ins->CreateJewel(kLevelUpJewels, engine::Vector3(0.0f, 0.0f, 0.0f), 0);
  if (CvsInven::ins) CvsInven::ins->ShowLevelUp();
  if (StageBtnRoot::ins) StageBtnRoot::ins->RefreshLevelUp();

  auto spec = SpecDataManager::Instance();
  auto row = spec ? spec->GetUnlockSpecSkill(userData.level) : nullptr;
  if (!row) return;
  const eSkillType type = row->skillType;
  std::shared_ptr<SSSkillData> live = GetSkillData(type);
  // The popup shows the entry as it was before the cards.
  auto shown = std::make_shared<SSSkillData>();
  if (live) {
    shown->CopyFrom(*live);
  } else {
    Debug::LogError("LevelUpRewardCheck: level " + std::to_string(userData.level) + " unlocks skill " +
                    engine::text::EnumToString(type) + ", which has no entry");
  }
  if (CvsInven::ins) CvsInven::ins->GetSkillPopup(shown, kUnlockSkillCards);
  AddSkillCnt(type, kUnlockSkillCards);
  LocalPrefsEx::setInt("SKILL_NEW_NOTI_", 1);
  if (CvsInven::ins) CvsInven::ins->RefreshNoti();
  if (live && userData.level <= kAutoEquipLevel) LevelSkillEq(*live);
}

// ---- Guide quest

int32_t MNData::GetMaxQuestValue() const {
  const int32_t step = userData.questStep;
  return step >= 1 && step <= kLastQuestStep ? kQuestTargets[step - 1] : kOtherQuestTarget;
}

void MNData::AddQuestValue() {
  if (userData.questStep == -1) return;
  userData.questVal += 1;
  const int32_t target = GetMaxQuestValue();
  if (userData.questVal > target) userData.questVal = target;
  RefreshQuestHud();
}

void MNData::SetQuestStep(int32_t step) {
  userData.questVal = 0;
  userData.questStep = step;
  RefreshQuestHud();
}

void MNData::NextQuestStep() {
  userData.questStep += 1;
  userData.questVal = 0;
  const int64_t wave = GetWave();
  const int32_t best = GetBestWave();
  // A wave goal already met when its step begins counts at once.
  if (((wave > 10 || best > 10) && userData.questStep == 6) || ((wave > 5 || best > 5) && userData.questStep == 4)) {
    AddQuestValue();
  }
  RefreshQuestHud();
}
