// Waves and what a new best unlocks, rebirth, PvP points, days and the attribution events.
#include "data/player/MNData.h"

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/num/Num.h"
#include "engine/store/StoreSystem.h"
#include "engine/tween/Tween.h"
#include "flow/CvsInGame.h"
#include "flow/MNIntro.h"
#include "flow/StageBtnRoot.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"
#include "sdk/AppEventManager.h"
#include "sdk/MNAppEvent.h"
#include "ui_kit/UIFade.h"

namespace {

using engine::num::SaturatingAdd;
using engine::num::WrapAdd;
using engine::num::WrapMul;
using kelvaris::Util;

constexpr float kGrowPackDelay = 3.0f;
constexpr float kRebirthOfferDelay = 1.2f;
constexpr int32_t kReviewWave = 30;
constexpr int32_t kWingPackWing = 8;
// Day marks of the retention events, in days of play time.
constexpr int32_t kRetentionDays[] = {1, 2, 3, 4, 5, 6, 7, 8, 15, 31};
constexpr float kSecondsPerDay = 86400.0f;

// Runs fn after that much game time on a tween timeline, so a restart's tween kill drops it.
void AfterGameTime(float seconds, std::function<void()> fn) {
  engine::tween::NewSequence().AppendInterval(seconds).AppendCallback(std::move(fn));
}

// The platform's plain store itself: these once-per-device flags are not mirrored into the store's
// key-value list.
engine::PlainStore* PlainPrefs() {
  engine::Engine* eng = engine::Engine::Current();
  // Null when no engine is running; callers must test for it before touching flags.
  return eng ? &eng->System<engine::StoreSystem>().plain() : nullptr;
}

// Sets the flag and answers true the first time only.
bool FirstTime(engine::PlainStore& prefs, const std::string& key) {
  if (prefs.HasKey(key)) return false;
  prefs.SetInt(key, 1);
  return true;
}

}  // namespace

// ---- Waves

void MNData::AddWave(int32_t addWave) {
  battleData.wave = WrapAdd(battleData.wave, addWave);
  const int32_t wave = battleData.wave;
  if (battleData.sceondBestWave < wave) battleData.sceondBestWave = wave;

  // Strictly greater, so equalling the record unlocks nothing. From wave 20 with a best of 30,
  // adding 1 raises at most the cycle mark.
  if (battleData.bestWave < wave) {
    battleData.bestWave = wave;
    const int32_t best = battleData.bestWave;
    const int32_t step = GetQuestStep();
    // Wave and best are equal at this point, so best 11 is the first to count at step 6 and best 6
    // at step 4. The step was read once above, so AddQuestValue runs at most once per call.
    if ((wave > 10 || best > 10) && step == 6) {
      AddQuestValue();
    } else if ((wave > 5 || best > 5) && step == 4) {
      AddQuestValue();
    }
    if (MNAppEvent::ins) {
      MNAppEvent::ins->SetBestWave(best);
      MNAppEvent::ins->WaveCheck();
    }
    // Scheduled on every new best; the offer keeps its own once-per-install mark.
    if (best >= Util::GROW_PACK_OPEN_STAGE && CvsInven::ins) {
      AfterGameTime(kGrowPackDelay, [] {
        // Looked up again because the screen may be gone by the time the delay ends.
        if (CvsInven::ins) CvsInven::ins->FirstOpenGrowPack1();
      });
    }
    if (best > kReviewWave && CvsInven::ins) CvsInven::ins->ShowReviewPopup();
    if (StageBtnRoot::ins) StageBtnRoot::ins->RefreshLockBtn();
    if (CvsInven::ins) CvsInven::ins->CheckPvpOpen();
    // Equality, so the shop notice is raised when a new best lands on this wave and later bests do
    // not raise it again.
    if (best == Util::DUNGEON_OPEN_STAGE) {
      LocalPrefsEx::setInt("SHOP_NOTI", 1);
      if (CvsInven::ins) CvsInven::ins->RefreshNoti();
    }
  }

  // A setback offers the ad gold at once.
  if (CvsInGame::ins) CvsInGame::ins->AdsCoinCheck(addWave <= 0);
  if (CvsInven::ins) CvsInven::ins->RefreshShopGoldCnt();
  SaveBattleDataLocal(false);
}

// ---- Rebirth

int64_t MNData::GetRebirthCnt(int32_t wave) const {
  const float fiveThousands = static_cast<float>(wave / 5000) * 0.25f;
  const float tenThousands = static_cast<float>(wave / 10000) * 0.25f;
  const float factor = (1.0f + fiveThousands) + tenThousands;
  const int32_t base = WrapAdd(wave, WrapMul(50, wave / 50));
  // Kept in float on purpose of the expected amounts: for very large waves double arithmetic gives
  // different stones, such as 15009961724 instead of 15009960960 at wave 9999999.
  const float stones = factor * static_cast<float>(base);
  return engine::num::ToInt64(stones);
}

// Costs 50 at rebirth level 0 and 51 more per level, so level 10 needs 560.
int64_t MNData::GetRebirthNeedCnt() const { return WrapAdd(WrapMul(51, userData.rebirthLv), 50); }

// Adds to both the balance and the lifetime total. With reset it also starts a new cycle, but
// bestWave stays, and nothing is saved here. The stones must be worked out before the call, since
// the reset clears the cycle mark they come from.
void MNData::AddRebirthStone(int64_t addCnt, bool reset, bool isLvUp) {
  (void)isLvUp;
  userData.rebirthStone = WrapAdd(userData.rebirthStone, addCnt);
  userData.accGetRebirthStone = WrapAdd(userData.accGetRebirthStone, addCnt);
  if (!reset) return;
  userData.atkLevel = 1;
  userData.hpLevel = 1;
  userData.hpSpdLevel = 1;
  battleData.sceondBestWave = 0;
  battleData.wave = 0;
}

// Spends stones and gains one rebirth level, which makes the next one 51 dearer. The balance is
// not compared with useCnt here; that is up to the caller.
void MNData::UseRebrithStone(int64_t useCnt) {
  userData.rebirthStone = engine::num::WrapSub(userData.rebirthStone, useCnt);
  userData.accUseRebirthStone = WrapAdd(userData.accUseRebirthStone, useCnt);
  userData.rebirthLv = WrapAdd(userData.rebirthLv, 1);
}

void MNData::AddRebirthCnt() {
  const MNData* live = ins ? ins.get() : this;
  // Tested before the count goes up, so the wing offer belongs to the first rebirth and to players
  // without that wing.
  if (userData.rebirthCnt == 0 && CvsInven::ins && !live->HasWing(kWingPackWing)) {
    AfterGameTime(kRebirthOfferDelay, [] {
      UIFade* offer = CvsInven::ins ? CvsInven::ins->_goWingPackPopup.get() : nullptr;
      if (offer) offer->SetActiveFx(true);
    });
  }
  userData.rebirthCnt = WrapAdd(userData.rebirthCnt, 1);
  const int32_t count = userData.rebirthCnt;
  const auto openPack = [](int32_t idx) {
    AfterGameTime(kRebirthOfferDelay, [idx] {
      if (CvsInven::ins) CvsInven::ins->OpenPack(idx);
    });
  };
  // Uses the raised count. The third rebirth opens packs 2 and 3, the second opens pack 1, and the
  // sixth opens 2, 3 and 1 in that order.
  if (count % 3 == 0) {
    openPack(2);
    openPack(3);
  }
  if (count % 2 == 0) openPack(1);
}

// ---- PvP points

// Arena points saturate like the currencies: a wrapped balance would turn a top player's points negative.
void MNData::AddPvpPoint(int32_t point) {
  userData.pvpPoint = SaturatingAdd(userData.pvpPoint, int64_t{point});
  userData.accGetPvpPoint = SaturatingAdd(userData.accGetPvpPoint, int64_t{point});
  // Wins also feed the total that the arena shop spends; a loss leaves it alone.
  if (point >= 1) AddTotalPvpPoint(point);
  // The floor applies to the balance, not to the running sum: 20 points and a loss of 30 leave 0,
  // while accGetPvpPoint drops by the full 30.
  if (userData.pvpPoint < 0) userData.pvpPoint = 0;
}

void MNData::AddTotalPvpPoint(int32_t point) {
  userData.pvpTotalPoint = SaturatingAdd(userData.pvpTotalPoint, int64_t{point});
}

void MNData::SetTotalDamage(uint64_t total) {
  if (total > userData.totalDamage) userData.totalDamage = total;
}

// ---- Days

void MNData::AddDayCnt() { userData.dayCnt = WrapAdd(userData.dayCnt, 1); }

// ---- Play time and attribution events

void MNData::SetPlayTime(float time) {
  userData.playTime = time;
  if (!MNIntro::ins) return;
  const MNData* live = ins ? ins.get() : this;
  EventTest(live->GetUid(), userData.playTime);
}

void MNData::EventTest(int32_t uid, float time) {
  engine::PlainStore* prefs = PlainPrefs();
  if (!prefs) return;  // no engine, no event hub
  Zandrel::AppEventManager& events = Zandrel::AppEventManager::Instance();
  for (const int32_t days : kRetentionDays) {
    // Skips marks the play time has passed. At 100 seconds the ten marks are all still ahead and
    // are handled together; at 7 days and 1 second the marks 8, 15 and 31 remain.
    if (!(time <= static_cast<float>(days) * kSecondsPerDay)) continue;
    // Names count from zero, so the mark of 8 days is sent as d7.
    const std::string day = std::to_string(days - 1);
    if (FirstTime(*prefs, "retention_" + std::to_string(uid) + "_d" + day)) {
      events.SendAttributionEvent("znd_retention_d" + day);
    }
  }
}

void MNData::StageClearAppevent(int32_t uid, int32_t clear) {
  engine::PlainStore* prefs = PlainPrefs();
  if (!prefs) return;
  // The flag holds both user and number, as in "stageClear5_1", while the event name holds the
  // number alone. Two users on one device can thus send the same event once each.
  if (!FirstTime(*prefs, "stageClear" + std::to_string(uid) + "_" + std::to_string(clear))) return;
  Zandrel::AppEventManager::Instance().SendAttributionEvent("STAGE_CLEAR_" + std::to_string(clear));
}
