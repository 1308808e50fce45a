#pragma once
// The game's analytics emitter: builds the game's events with their common fields and hands them to
// the studio SDK.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/eGemConsumWhere.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

struct SSItemData;
struct SSSkillData;

// pending: the analytics events (purchases, waves, launch funnel, level cap) and their common fields
class MNAppEvent : public engine::Component {
 public:
  // The emitter; null before it is created.
  static inline engine::Ref<MNAppEvent> ins;

  // A jewel change: "JEWEL_CURRENCY_SYNC" with "_WHERE" (the member name) and "_CHANGE_JEWEL".
  void JewelCurrencySync(int32_t changeJewel, eGemConsumWhere where) {
    // pending: the analytics event itself
    jewelReports.push_back({changeJewel, where});
  }

  // The level cap reached: "MAX_LEVEL_COMPLETE", once per device.
  void MaxLevelComplete() {
    // pending: the once-per-device preference and the event itself
    ++maxLevelReports;
  }

  // A new best wave: the stage-clear attribution events it has passed, then "SET_WAVE".
  void SetBestWave(int32_t wave) {
    // pending: MNData::StageClearAppevent for each ten thousand passed, and the analytics event
    bestWaveReports.push_back(wave);
  }

  // The launch-funnel step of the best wave, for the funnel's waves up to 200.
  void WaveCheck() {
    // pending: the funnel steps
    ++waveChecks;
  }

  // A granted store purchase: "IAP_FIRST_PURCHAS" with "_PID", once per device (preference
  // "IAP_FIRST_PURCHAS"); nothing without a player-data store.
  void FirstPurchas(std::string_view pid);
  // A granted store purchase: "IAP_PURCHAS" with "_PID"; nothing without a player-data store.
  void Purchas(std::string_view pid);
  // The analytics timer: waits for the player data, zeroes the event timer and sends launch-funnel
  // step 0.
  void StartEvent() {
    // pending: the timer routine and the funnel step
    ++startEventCalls;
  }

  // The first press of the auto-skill toggle, once per install.
  void FirstAutoSkillBtnClick() {
    // pending: the once-per-install preference and the analytics event
    ++firstAutoSkillClicks;
  }

  // The hero died: "HERO_DIE" with the stage type and number, then the one-time "HERO_FIRST_DIE".
  void HeroDie(int64_t wave, std::string_view stageType) {
    // pending: the analytics events and the once-per-install flag
    heroDieReports.push_back({wave, std::string(stageType)});
  }

  // The equipment screen closed: "EQ_ITEM" with each shown slot item's index, level, grade and type.
  void SetEqItem(const std::vector<std::shared_ptr<SSItemData>>& items) {
    // pending: the analytics event
    eqItemReports.push_back(items);
  }

  // The skill screen closed after a change: "SKILL_SELECT" with each equipped skill's index, level,
  // cards and slot.
  void SetSkill(const std::vector<std::shared_ptr<SSSkillData>>& skills) {
    // pending: the analytics event
    skillReports.push_back(skills);
  }

  // The tracking-consent answer: "IDFA_CVR" when it differs from the one stored for the user.
  void IDFAConversionRate(bool result) {
    // pending: the stored answer and the analytics event
    idfaReports.push_back(result);
  }

  // The hero screen opened: "HERO_CHANGE_BTN_CLICK", once per install.
  void HeroChangeBtnClick() {
    // pending: the once-per-install preference and the analytics event
    ++heroChangeBtnClicks;
  }

  // A hero bought in the hero screen: "FIRST_HERO_BUY" with "_BUY_HERO_IDX", once per install.
  void FirstHeroBuy(int32_t heroIdx) {
    // pending: the once-per-install preference and the analytics event
    firstHeroBuyReports.push_back(heroIdx);
  }

  // ---- Pending: the reports handed over so far (oldest first), recorded until the events are built
  struct JewelReport {
    int32_t changeJewel = 0;
    eGemConsumWhere where = eGemConsumWhere::NONE;
  };
  std::vector<JewelReport> jewelReports;
  struct HeroDieReport {
    int64_t wave = 0;
    std::string stageType;
  };
  std::vector<HeroDieReport> heroDieReports;
  int32_t maxLevelReports = 0;
  std::vector<int32_t> bestWaveReports;
  int32_t waveChecks = 0;
  std::vector<std::string> firstPurchaseReports;
  std::vector<std::string> purchaseReports;
  int32_t startEventCalls = 0;
  int32_t firstAutoSkillClicks = 0;
  std::vector<std::vector<std::shared_ptr<SSItemData>>> eqItemReports;
  std::vector<std::vector<std::shared_ptr<SSSkillData>>> skillReports;
  std::vector<bool> idfaReports;
  int32_t heroChangeBtnClicks = 0;
  std::vector<int32_t> firstHeroBuyReports;

 protected:
  void Awake() override { ins = this; }
};
