/*
 * Builds the game's analytics events from the player data and passes them to AppEventManager. A
 * typical operation fetches the data through Data, returns if there is none, fills an
 * AppEventData, adds the shared block with AppendCommon and hands it over with Send. What was sent
 * before is remembered in the local preferences: a flag per one-time event, the highest funnel
 * step, the arena match count and the last tracking answer per user. The funnel timer lives in the
 * object itself: StartEvent starts it, Update advances it and LAUNCH_FUNNEL restarts it.
 */
#include "sdk/MNAppEvent.h"

#include <utility>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/player/SSSkillData.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/num/Num.h"
#include "engine/text/EnumNames.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"
#include "sdk/AppEventData.h"
#include "sdk/AppEventManager.h"

namespace {

using Zandrel::AppEventData;

// Holds the highest step handled rather than a 0/1 flag, and is read with default -1 so that step
// 0 can pass.
constexpr std::string_view kLaunchFunnelKey = "LAUNCH_FUNNEL";
constexpr std::string_view kPvpCountKey = "PVP_PLAY_TOTAL_CNT";
constexpr std::string_view kIdfaKeyPrefix = "IDFA_CVR";

// The best wave that reaches funnel step i + 1.
constexpr int32_t kFunnelWaves[] = {2, 5, 8, 10, 13, 16, 20, 23, 26, 30, 35, 40, 45, 50, 55};

// Stage-clear milestones: a best wave above milestone × 10000 - 1, for milestones 1 to 5.
constexpr int32_t kStageClearMilestones = 5;
constexpr int32_t kStageClearStep = 10000;

}  // namespace

// The index is the funnel step. The waves in the names are labels that do not follow kFunnelWaves:
// best wave 5 is entry 1 there, so step 2, sent as "03. Wave3".
MNAppEvent::MNAppEvent()
    : _funnelStepNameList{"01. DataLoaded", "02. Wave2",  "03. Wave3",  "04. Wave4",   "05. Wave5",  "06. Wave10",
                          "07. Wave20",     "08. Wave30", "09. Wave40", "10. Wave50",  "11. Wave60", "12. Wave70",
                          "13. Wave80",     "14. Wave90", "15. Wave100", "16. Wave200"} {}

void MNAppEvent::Update() {
  // The timer counts up from 0, so it cannot drift into the -1 that means not started. Unscaled
  // time keeps it running while the game's time scale is 0.
  if (_appEventTime != -1.0f) _appEventTime += engine::Time::unscaledDeltaTime();
}

// ---- Helpers

MNData* MNAppEvent::Data(std::string_view operation) const {
  MNData* data = MNData::ins.get();
  if (!data) Debug::LogWarning("MNAppEvent::" + std::string(operation) + ": no player data, nothing sent");
  return data;
}

// Tests and sets the flag in one call, so callers check the player data first: otherwise a call
// that sends nothing would use up the one-time event.
bool MNAppEvent::FirstTime(std::string_view key) {
  if (LocalPrefsEx::getInt(key, 0) == 1) return false;
  LocalPrefsEx::setInt(key, 1);
  return true;
}

void MNAppEvent::AppendCommon(AppEventData& event, MNData& data) {
  // Fractions are dropped: 65.9 seconds count as 65, shown as "01:05".
  const int64_t playSeconds = engine::num::ToInt64(static_cast<double>(data.GetPlayTime()));
  // PLAYER_BEST_WAVE carries GetWave, the current wave, while the funnel's own checks use
  // GetBestWave.
  event.Append("USER_LEVEL", data.GetUserLevel())
      .Append("EQ_HRO_IDX", data.GetHeroIdx())
      .Append("PLAYER_BEST_WAVE", static_cast<float>(data.GetWave()))
      .Append("GOLD", static_cast<float>(data.GetGold()))
      .Append("JEWEL", data.GetJewel())
      .Append("PLAY_TIME", kelvaris::Util::GetReplaceTime3(playSeconds));
}

void MNAppEvent::Send(AppEventData event) { Zandrel::AppEventManager::Instance().SendAppEvent(std::move(event)); }

void MNAppEvent::SendCommonOnce(std::string_view operation, std::string_view eventName) {
  MNData* data = Data(operation);
  if (!data || !FirstTime(eventName)) return;
  AppEventData event{std::string(eventName)};
  AppendCommon(event, *data);
  Send(std::move(event));
}

// ---- The launch funnel

void MNAppEvent::StartEvent() { StartRoutine(StartEventRoutine()); }

engine::Routine MNAppEvent::StartEventRoutine() {
  while (!MNData::ins) co_await engine::NextFrame{};
  _appEventTime = 0.0f;
  LAUNCH_FUNNEL(0);
}

void MNAppEvent::LAUNCH_FUNNEL(int32_t step) {
  if (step < 0 || step >= kFunnelSteps) {
    Debug::LogWarning("MNAppEvent::LAUNCH_FUNNEL: no funnel step " + std::to_string(step));
    return;
  }
  MNData* data = Data("LAUNCH_FUNNEL");
  if (!data) return;
  // Covers repeats and steps below one already reached: with 2 stored, steps 1 and 2 stop here and
  // 3 goes on.
  if (LocalPrefsEx::getInt(kLaunchFunnelKey, -1) >= step) return;
  LocalPrefsEx::setInt(kLaunchFunnelKey, step);
  // The step is stored by now, so it stays handled although neither the event nor the studio
  // progress goes out. WaveCheck's milestones end at 55, so this limit matters for other calls,
  // such as step 0 of an advanced player.
  if (data->GetBestWave() > kFunnelSendMaxWave) return;

  if (step >= 1 && step <= kLastStudioProgressStep) Zandrel::AppEventManager::Instance().ZndReportProgress(step);

  AppEventData event("LAUNCH_FUNNEL", _appEventTime);
  event.Append("STEP", _funnelStepNameList[static_cast<size_t>(step)]);
  AppendCommon(event, *data);
  if (data->_isNewUser) {
    // Copied before event is moved away, so both events carry the same time and attributes.
    AppEventData initial = event;
    initial._eventName = "INITIAL_LAUNCH_FUNNEL";
    Send(std::move(event));
    Send(std::move(initial));
  } else {
    Send(std::move(event));
  }
  // The early returns above skip this, so the time of a step that was not sent counts toward the
  // next one sent.
  _appEventTime = 0.0f;
}

void MNAppEvent::WaveCheck() {
  MNData* data = Data("WaveCheck");
  if (!data) return;
  const int32_t best = data->GetBestWave();
  if (best > kFunnelCheckMaxWave) return;
  for (size_t i = 0; i < std::size(kFunnelWaves); ++i) {
    // Only an exact match counts: a jump from 4 to 6 sends no step for 5. Repeated calls at the
    // same best wave are stopped by the step stored in LAUNCH_FUNNEL.
    if (kFunnelWaves[i] == best) {
      LAUNCH_FUNNEL(static_cast<int32_t>(i) + 1);
      return;
    }
  }
}

// ---- Single events

void MNAppEvent::IDFAConversionRate(bool result) {
  MNData* data = Data("IDFAConversionRate");
  if (!data) return;
  const int32_t value = result ? 1 : 0;
  const std::string key = std::string(kIdfaKeyPrefix) + std::to_string(data->GetUid());
  // An unset key reads as 0, so a first refusal is neither stored nor sent, while a refusal after
  // a consent is both.
  if (LocalPrefsEx::getInt(key, 0) == value) return;
  LocalPrefsEx::setInt(key, value);
  AppEventData event("IDFA_CVR", static_cast<float>(value));
  event.Append("UID", data->GetUid()).Append("RESULT", value);
  Send(std::move(event));
}

void MNAppEvent::LobbyMoveBug() {
  MNData* data = Data("LobbyMoveBug");
  if (!data) return;
  AppEventData event("LOBBY_BUG", 1.0f);
  event.Append("UID", data->GetUid());
  Send(std::move(event));
}

void MNAppEvent::PVP_START(std::string_view consumeType, std::string_view pvpType, int32_t tierIdx) {
  MNData* data = Data("PVP_START");
  if (!data) return;
  // Raised only after the data check, so an attempt that sends nothing is not counted.
  const int32_t count = LocalPrefsEx::getInt(kPvpCountKey, 0) + 1;
  LocalPrefsEx::setInt(kPvpCountKey, count);
  AppEventData event("PVP_START", 1.0f);
  AppendCommon(event, *data);
  event.Append("_CONSUME_TYPE", std::string(consumeType))
      .Append("_PVP_TYPE", std::string(pvpType))
      .Append("_TIER_IDX", tierIdx)
      .Append("_PVP_PLAY_TOTAL_CNT", count);
  Send(std::move(event));
}

void MNAppEvent::PVP_END(std::string_view result, std::string_view pvpType, int32_t tierIdx) {
  MNData* data = Data("PVP_END");
  if (!data) return;
  AppEventData event("PVP_END", 1.0f);
  AppendCommon(event, *data);
  // The count is read, not raised, so the end repeats the number its start sent.
  event.Append("_RESULT", std::string(result))
      .Append("_PVP_TYPE", std::string(pvpType))
      .Append("_TIER_IDX", tierIdx)
      .Append("_PVP_PLAY_TOTAL_CNT", LocalPrefsEx::getInt(kPvpCountKey, 0));
  Send(std::move(event));
}

void MNAppEvent::JewelCurrencySync(int32_t changeJewel, eGemConsumWhere where) {
  MNData* data = Data("JewelCurrencySync");
  if (!data) return;
  const int64_t playSeconds = engine::num::ToInt64(static_cast<double>(data->GetPlayTime()));
  AppEventData event("JEWEL_CURRENCY_SYNC", static_cast<float>(changeJewel));
  // The fields of AppendCommon are repeated here with the two jewel fields placed before
  // PLAY_TIME; a change to the common block has to be made here as well.
  event.Append("USER_LEVEL", data->GetUserLevel())
      .Append("EQ_HRO_IDX", data->GetHeroIdx())
      .Append("PLAYER_BEST_WAVE", static_cast<float>(data->GetWave()))
      .Append("GOLD", static_cast<float>(data->GetGold()))
      .Append("JEWEL", data->GetJewel())
      .Append("_WHERE", engine::text::EnumToString(where))
      .Append("_CHANGE_JEWEL", changeJewel)
      .Append("PLAY_TIME", kelvaris::Util::GetReplaceTime3(playSeconds));
  Send(std::move(event));
}

void MNAppEvent::MaxLevelComplete() { SendCommonOnce("MaxLevelComplete", "MAX_LEVEL_COMPLETE"); }

void MNAppEvent::HeroDie(int64_t wave, std::string_view stageType) {
  MNData* data = Data("HeroDie");
  if (!data) return;
  AppEventData event("HERO_DIE");
  event.Append("STAGE_TYPE", std::string(stageType)).Append("DIE_WAVE", static_cast<float>(wave));
  AppendCommon(event, *data);
  Send(std::move(event));
  HeroFirstDie(wave, stageType);
}

void MNAppEvent::HeroFirstDie(int64_t wave, std::string_view stageType) {
  MNData* data = Data("HeroFirstDie");
  if (!data || !FirstTime("HERO_FIRST_DIE")) return;
  AppEventData event("HERO_FIRST_DIE");
  event.Append("STAGE_TYPE", std::string(stageType)).Append("DIE_WAVE", static_cast<float>(wave));
  AppendCommon(event, *data);
  Send(std::move(event));
}

void MNAppEvent::FirstPurchas(std::string_view pid) {
  MNData* data = Data("FirstPurchas");
  if (!data || !FirstTime("IAP_FIRST_PURCHAS")) return;
  AppEventData event("IAP_FIRST_PURCHAS");
  event.Append("_PID", std::string(pid));
  AppendCommon(event, *data);
  Send(std::move(event));
}

// Does not send the one-time event itself, unlike HeroDie; FirstPurchas is a separate call for the
// caller to make.
void MNAppEvent::Purchas(std::string_view pid) {
  MNData* data = Data("Purchas");
  if (!data) return;
  AppEventData event("IAP_PURCHAS");
  event.Append("_PID", std::string(pid));
  AppendCommon(event, *data);
  Send(std::move(event));
}

void MNAppEvent::SetBestWave(int32_t wave) {
  MNData* data = Data("SetBestWave");
  if (!data) return;
  for (int32_t milestone = 1; milestone <= kStageClearMilestones; ++milestone) {
    // Wave 30000 passes 9999, 19999 and 29999 and so calls for milestones 1 to 3 each time;
    // holding back repeats is left to StageClearAppevent.
    if (wave > milestone * kStageClearStep - 1) data->StageClearAppevent(data->GetUid(), milestone);
  }
  AppEventData event("SET_WAVE");
  AppendCommon(event, *data);
  Send(std::move(event));
}

void MNAppEvent::FirstAutoSkillBtnClick() { SendCommonOnce("FirstAutoSkillBtnClick", "FIRST_AUTO_BTN_CLICK"); }

void MNAppEvent::HeroChangeBtnClick() { SendCommonOnce("HeroChangeBtnClick", "HERO_CHANGE_BTN_CLICK"); }

void MNAppEvent::FirstHeroBuy(int32_t heroIdx) {
  MNData* data = Data("FirstHeroBuy");
  if (!data || !FirstTime("FIRST_HERO_BUY")) return;
  AppEventData event("FIRST_HERO_BUY");
  AppendCommon(event, *data);
  event.Append("_BUY_HERO_IDX", heroIdx);
  Send(std::move(event));
}

void MNAppEvent::SetSkill(const std::vector<std::shared_ptr<SSSkillData>>& skills) {
  MNData* data = Data("SetSkill");
  if (!data) return;
  AppEventData event("SKILL_SELECT");
  AppendCommon(event, *data);
  const int32_t preset = data->GetUserEqSlotIdx();
  for (size_t i = 0; i < skills.size(); ++i) {
    const SSSkillData* skill = skills[i].get();
    if (!skill) continue;
    // The number is the position in the list, so a null entry leaves a gap: {a, null, b} gives
    // suffixes 0 and 2.
    const std::string n = std::to_string(i);
    event.Append("_SKILL_IDX_" + n, skill->idx)
        .Append("_SKILL_LEVEL_" + n, skill->lv)
        .Append("_SKILL_CNT_" + n, skill->cnt)
        .Append("_SKILL_SLOT_IDX_" + n, skill->GetEqSlotIdx(preset));
  }
  Send(std::move(event));
}

// Numbers its attributes by list position as SetSkill does; with an empty list the event still
// goes out with the common block alone.
void MNAppEvent::SetEqItem(const std::vector<std::shared_ptr<SSItemData>>& items) {
  MNData* data = Data("SetEqItem");
  if (!data) return;
  AppEventData event("EQ_ITEM");
  AppendCommon(event, *data);
  for (size_t i = 0; i < items.size(); ++i) {
    const SSItemData* item = items[i].get();
    if (!item) continue;
    const std::string n = std::to_string(i);
    event.Append("_ITEM_IDX_" + n, item->idx)
        .Append("_ITEM_LEVEL_" + n, item->lv)
        .Append("_ITEM_GRADE_" + n, item->grade)
        .Append("_ITEM_TYPE_" + n, item->type);
  }
  Send(std::move(event));
}
