/*
 * Keeps track of the player's UTC day, hands out what a new day brings and counts down the running
 * sales. StartTime launches a routine that waits for the player data and the screens, compares the
 * stored day start with today, and then starts the tick routine, which repeats that comparison
 * while the game runs. Both ways into a new day raise the day count first and then call ResetData,
 * which reads that count and ends by storing the new day start. Most daily counters live in local
 * preferences, the rest in the player data.
 */
#include "flow/MNTimer.h"

#include <string>
#include <string_view>

#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "flow/StageBtnRoot.h"
#include "flow/eStageType.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"
#include "screens/DayPassClaim.h"
#include "screens/PopupDayReward.h"

namespace {

using kelvaris::Util;

constexpr int32_t kAdsCnt = Util::RELICS_ADS_CNT;
constexpr int32_t kKeyCnt = Util::RELICS_KEY_CNT;

void SetInt(std::string_view key, int32_t value) { LocalPrefsEx::setInt(key, value); }
int32_t GetInt(std::string_view key, int32_t defaultValue = 0) { return LocalPrefsEx::getInt(key, defaultValue); }

// The free ad entries and keys of one gated special stage for a new day.
void RefillStage(std::string_view adsKey, std::string_view keyKey) {
  SetInt(adsKey, kAdsCnt);
  SetInt(keyKey, kKeyCnt);
}

}  // namespace

// Holds one refresh for each of the six stages that ResetData refills; a stage added there needs
// its entry here, or its button keeps showing the old counts.
const std::array<void (StageBtnRoot::*)(), 6> MNTimer::kResetRefreshes = {
    &StageBtnRoot::RefreshHalloween, &StageBtnRoot::RefreshThunderSkill, &StageBtnRoot::RefreshRelics,
    &StageBtnRoot::RefreshBoss,      &StageBtnRoot::RefreshPetStone,     &StageBtnRoot::RefreshScroll,
};

// ---- Stored date-times

std::string MNTimer::TimeText(engine::DateTime time) { return time.ToString(); }

// A missing, empty or unreadable text gives no value, which StartUp treats as a first run.
std::optional<engine::DateTime> MNTimer::ReadTime(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  std::optional<engine::DateTime> parsed = engine::DateTime::TryParse(*text);
  if (!parsed) return std::nullopt;
  // A text with a zone has been converted already; one without is UTC, never local time.
  return engine::DateTime::SpecifyKind(*parsed, engine::DateTimeKind::Utc);
}

// Compares calendar dates, not elapsed time: 23:59 and 00:01 are two minutes apart but different
// days. A clock that moves back across midnight counts as a change too.
bool MNTimer::SameDay(engine::DateTime a, engine::DateTime b) { return a.Date() == b.Date(); }

// ---- Start-up

void MNTimer::StartTime() {
  StartRoutine(StartUp());
  StartOfflineCheck();
  // Says only that start-up was launched; the routine may still be waiting at this point.
  _init = true;
}

engine::Routine MNTimer::StartUp() {
  while (!MNData::ins || !CvsInven::ins || !StageBtnRoot::ins) co_await engine::NextFrame{};
  MNData* data = MNData::ins.get();

  FirstResetData();
  // The default of -1 tells a key count that was never written from one that was used up to 0, so
  // spent keys are not refilled here.
  if (GetInt("BOSS_KEY_CNT", -1) == -1) {
    RefillStage("BOSS_FREE_ADS_CNT", "BOSS_KEY_CNT");
    if (StageBtnRoot* panel = StageBtnRoot::ins.get()) panel->RefreshBoss();
  }

  // Must be read before the branches below, since each of them overwrites the stored value with
  // the present time.
  const std::optional<engine::DateTime> dayStart = ReadTime(data->GetInitTime());
  InitPvpTime();
  InitEventTime();
  InitPvpTiket();

  const engine::DateTime now = NetworkManager::UtcNow();
  if (dayStart && SameDay(*dayStart, now)) {
    Debug::Log("당일 접속");
    SetInitTime();
    // As with the keys, -1 means never written; the count is set to 0 first so that this branch is
    // not taken again.
    if (GetInt("DAY_REWARD_CNT", -1) == -1) {
      SetInt("DAY_REWARD_CNT", 0);
      OpenDayReward();
    } else if (GetInt(PopupDayReward::kPendingKey) == 1) {
      // The day's board was opened and the app ended before its grant.
      OpenDayReward();
    }
  } else if (dayStart) {
    Debug::Log("하루 이상 지나서 접속");
    // One day is added however long the player was away: after five days the count still goes up
    // by one. It has to come before ResetData, which decides on the sales by it.
    data->AddDayCnt();
    data->SaveUserDataLocal();
    ResetData();
    OpenDayReward();
  } else {
    // First run on this account (or an unreadable day start): no day is counted.
    Debug::Log("최초 접속");
    ResetData();
    OpenDayReward();
  }

  // Started last, because its first pass checks the day at once and needs the day start that the
  // branches above have set.
  StartRoutine(TickRoutine());
  if (CvsInven* inven = CvsInven::ins.get()) inven->RefreshNoti();
}

// Fills the two stages once per install, guarded by their flags; without these a restart would
// hand back keys already spent that day.
void MNTimer::FirstResetData() {
  StageBtnRoot* panel = StageBtnRoot::ins.get();
  if (GetInt("INIT_Halloween") == 0) {
    RefillStage("Halloween_STAGE_FREE_ADS_CNT", "Halloween_STAGE_KEY_CNT");
    SetInt("INIT_Halloween", 1);
    if (panel) panel->RefreshHalloween();
  }
  if (GetInt("INIT_Scroll") == 0) {
    RefillStage("Scroll_STAGE_FREE_ADS_CNT", "Scroll_STAGE_KEY_CNT");
    SetInt("INIT_Scroll", 1);
    if (panel) panel->RefreshScroll();
  }
}

void MNTimer::InitPvpTiket() {
  if (GetInt("INIT_PVP_CHECK") != 0) return;
  SetInt("INIT_PVP_CHECK", 1);
  ResetPvpFreeTiket();
}

void MNTimer::OpenDayReward() {
  if (PopupDayReward* board = _popupDayReward.get()) {
    board->Init();
  } else {
    Debug::LogWarning("MNTimer: no login board to open");
  }
}

// ---- The day

void MNTimer::SetInitTime() {
  // The clock is read once, so the stored text, the start and the end all belong to the same day
  // even if midnight passes in between.
  const engine::DateTime now = NetworkManager::UtcNow();
  if (MNData* data = MNData::ins.get()) {
    data->SetInitTime(TimeText(now));
    data->SaveUserTimeDataLocal();
  }
  _initTime = now;
  // One second before the next midnight, not midnight itself.
  _endTime = now.Date().AddDays(1) - engine::TimeSpan::FromSeconds(1);
  dayStarted_ = true;
}

// Before the first SetInitTime the end is worked out from the present date. At 22:00:00 the result
// is 1:59:59; in the day's last second, and until the next tick notices midnight, it is below
// zero.
engine::TimeSpan MNTimer::GetEndTime() const {
  const engine::DateTime now = NetworkManager::UtcNow();
  const engine::DateTime end =
      dayStarted_ ? _endTime : now.Date().AddDays(1) - engine::TimeSpan::FromSeconds(1);
  return end - now;
}

void MNTimer::UpdateCheckDay() {
  MNData* data = MNData::ins.get();
  // Until the day has been started, _initTime holds no real date, and comparing with it would
  // trigger a false reset.
  if (!data || !dayStarted_) return;
  // ResetData moves _initTime to today, so the next tick stops here and a new day is handled once.
  if (SameDay(NetworkManager::UtcNow(), _initTime)) return;
  Debug::Log("지나감 날짜");
  data->AddDayCnt();
  data->SaveUserDataLocal();
  ResetData();
  OpenDayReward();
}

void MNTimer::ResetData() {
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogWarning("MNTimer: no player data for the daily reset");
    return;
  }
  // The three kill quests 9 to 11 come back every day.
  if (data->GetQuestStep() > 11) {
    // Only steps past 11 are moved back: a player at 12 returns to 9, while one at 10 keeps the
    // place.
    data->SetQuestStep(9);
    data->SaveUserDataLocal();
  }
  ResetAds();
  ResetPvpFreeTiket();

  SetInt("SHOP_FREE_PET_1", 0);
  SetInt("SHOP_FREE_SKILL_1", 0);
  SetInt("SHOP_FREE_GEM_1", 0);
  // The flags are raised along with the refill, so FirstResetData does not fill these stages a
  // second time at the next start.
  SetInt("INIT_Scroll", 1);
  RefillStage("Scroll_STAGE_FREE_ADS_CNT", "Scroll_STAGE_KEY_CNT");
  SetInt("INIT_Halloween", 1);
  RefillStage("Halloween_STAGE_FREE_ADS_CNT", "Halloween_STAGE_KEY_CNT");
  RefillStage("THUNDER_SKILL_STAGE_FREE_ADS_CNT", "THUNDER_SKILL_STAGE_KEY_CNT");
  RefillStage("RELICS_FREE_ADS_CNT", "RELICS_KEY_CNT");
  RefillStage("BOSS_FREE_ADS_CNT", "BOSS_KEY_CNT");
  RefillStage("PET_STONE_FREE_ADS_CNT", "PET_STONE_KEY_CNT");
  if (StageBtnRoot* panel = StageBtnRoot::ins.get()) {
    // Called after the refills above, so the buttons are drawn from the new counts.
    for (auto refresh : kResetRefreshes) (panel->*refresh)();
  }

  // The day count was raised before this reset: the first day has no sales, the second starts the
  // jewel sales, and every later day also starts the sales of heroes not yet owned.
  if (data->GetDayCnt() >= 1) {
    // Written without a check, so a jewel sale that is still running starts again at full length
    // each day.
    for (std::string_view key : Util::kelvaris_jewel_sale) SetInt(key, kSaleSeconds);
  }
  if (data->GetDayCnt() >= 2) {
    for (size_t i = 0; i < Util::kelvaris_hero_sale_list.size(); ++i) {
      const std::string_view key = Util::kelvaris_hero_sale_list[i];
      // The list counts from 0 and the heroes from 1, so index 0 belongs to hero 1. Unlike the
      // jewel sales, a running hero sale keeps its remaining time.
      if (GetInt(key) == 0 && !data->HasHero(static_cast<int32_t>(i) + 1)) SetInt(key, kSaleSeconds);
    }
  }

  SetInt("SHOP_NOTI", 1);
  if (CvsInven* inven = CvsInven::ins.get()) inven->RefreshNoti();
  // Comes last: until it runs, the old day start stands and the day still counts as not yet reset.
  SetInitTime();
}

void MNTimer::ResetAds() {
  MNData* data = MNData::ins.get();
  if (!data) return;
  CvsInven* inven = CvsInven::ins.get();
  // Each lowered counter leaves a claim, in its frame; showing a claim panel grants it.
  auto show = [inven](engine::Ref<engine::SceneObject> CvsInven::*panel, const char* name) {
    // The member pointer picks the panel, so both passes share this code. Without the screen or
    // the panel only a warning is given; the claim was already stored by then.
    engine::SceneObject* obj = inven ? (inven->*panel).get() : nullptr;
    if (obj) {
      obj->SetActive(true);
    } else {
      Debug::LogWarning(std::string("MNTimer: no day-pass panel ") + name + " to show");
    }
  };
  // The counter is tested before it is lowered, so the last day counts as well: going from 1 to 0
  // still leaves a claim.
  if (data->GetAdsDay() > 0) {
    data->SetAdsDay(data->GetAdsDay() - 1);
    data->SaveUserTimeDataLocal();
    // Must come before the panel is shown, because showing it is what grants the stored claim.
    DayPassClaim::AddClaim(DayPassClaim::kGoldClaimKey);
    show(&CvsInven::_goDayGold, "_goDayGold");
  }
  if (data->GetJewelDay() > 0) {
    data->SetJewelDay(data->GetJewelDay() - 1);
    data->SaveUserTimeDataLocal();
    DayPassClaim::AddClaim(DayPassClaim::kJewelClaimKey);
    show(&CvsInven::_goDayJewel, "_goDayJewel");
  }
}

// Works by adding the difference to the free count, so a second call on the same day changes
// nothing unless tickets were spent or gained.
void MNTimer::ResetPvpFreeTiket() {
  MNData* data = MNData::ins.get();
  if (!data) return;
  // A balance above the free count is lowered to it too.
  data->AddTicket(kPvpFreeTickets - data->GetTicketCount());
  data->SaveUserDataLocal();
}

// ---- The 0.1 s routine

engine::Routine MNTimer::TickRoutine() {
  for (;;) {
    UpdateCheckDay();
    // Time is counted in ticks, not read from the clock: at 0.1 s each, the tenth tick reaches the
    // second and runs the two countdowns.
    _saleTimer += kTick;
    if (_saleTimer >= 1.0f) {
      CountCowRoomSecond();
      UpdateSaleProduct();
      _saleTimer = 0.0f;
    }
    co_await engine::WaitForSeconds{kTick};
  }
}

void MNTimer::CountCowRoomSecond() {
  MNGame* game = MNGame::ins.get();
  CvsInGame* hud = CvsInGame::ins.get();
  // In other stages both counters are left as they are, so leaving the cow room pauses them here
  // and does not clear them.
  if (!game || game->_stageType != eStageType::CowStage || !hud) return;
  hud->RefreshCowRoomPlayTime();
  _cowRoomPlayTime += 1.0f;
  _cowRoomAdsTime += 1.0f;
  // Only the ad counter starts over; the play time keeps adding up across these intervals.
  if (_cowRoomAdsTime >= kCowRoomAdsEvery) {
    _cowRoomAdsTime = 0.0f;
    hud->AdsCoinCheck(true);
  }
}

void MNTimer::UpdateSaleProduct() {
  auto countDown = [](std::string_view key) {
    const int32_t left = GetInt(key);
    // Zero means that no sale is running and is left alone, so the count never drops from 0 to -1.
    // A sale at 1 ends with this call.
    if (left != 0) SetInt(key, left - 1);
  };
  for (std::string_view key : Util::kelvaris_jewel_sale) countDown(key);
  for (std::string_view key : Util::kelvaris_hero_sale_list) countDown(key);
}
