#pragma once
// The game's analytics emitter: one operation per game event. Each reads the player's state from the
// player-data store, builds the event with its attributes and hands it to the SDK's event hub. It also
// runs the launch funnel: the best-wave milestones mapped to funnel steps, each sent once per
// installation with the real time since the previous step.
//
// One-time events keep an int 1 under the event's own name in the plain preferences. Without player
// data every operation logs and sends nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/eGemConsumWhere.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class MNData;
struct SSItemData;
struct SSSkillData;

namespace Zandrel {
class AppEventData;
}

class MNAppEvent : public engine::Component {
 public:
  static constexpr int32_t kFunnelSteps = 16;
  // Funnel steps above this best wave are stored but not sent.
  static constexpr int32_t kFunnelSendMaxWave = 140;
  // Best waves above this never reach the funnel.
  static constexpr int32_t kFunnelCheckMaxWave = 200;
  // Steps 1 to this one also go to the studio analytics as progress.
  static constexpr int32_t kLastStudioProgressStep = 12;

  // The emitter; null before it is created.
  static inline engine::Ref<MNAppEvent> ins;

  MNAppEvent();

  // Funnel step `step` (0..15): once per installation, in rising order; stored but not sent above best
  // wave 140; steps 1..12 also as studio progress; "INITIAL_LAUNCH_FUNNEL" too for a new user.
  void LAUNCH_FUNNEL(int32_t step);
  // A tracking-consent answer: "IDFA_CVR" when it differs from the one stored for the user (default false).
  void IDFAConversionRate(bool result);
  void LobbyMoveBug();
  // An arena match entered: the device's match count goes up first and is sent with it.
  void PVP_START(std::string_view consumeType, std::string_view pvpType, int32_t tierIdx);
  void PVP_END(std::string_view result, std::string_view pvpType, int32_t tierIdx);
  // A jewel change, gain or spend, as the player-data store passes it.
  void JewelCurrencySync(int32_t changeJewel, eGemConsumWhere where);
  // The level cap reached, once per device.
  void MaxLevelComplete();
  // The hero fell: "HERO_DIE" every time, then the one-time "HERO_FIRST_DIE".
  void HeroDie(int64_t wave, std::string_view stageType);
  void HeroFirstDie(int64_t wave, std::string_view stageType);
  // A granted store purchase: the one-time "IAP_FIRST_PURCHAS", then "IAP_PURCHAS" for every one.
  void FirstPurchas(std::string_view pid);
  void Purchas(std::string_view pid);
  // A new best wave: the stage-clear milestones it has passed (above 9999 … 49999), then "SET_WAVE".
  void SetBestWave(int32_t wave);
  void FirstAutoSkillBtnClick();
  void HeroChangeBtnClick();
  void FirstHeroBuy(int32_t heroIdx);
  // The skill screen closed after a change; null entries carry no attributes.
  void SetSkill(const std::vector<std::shared_ptr<SSSkillData>>& skills);
  // The equipment screen closed; null entries carry no attributes.
  void SetEqItem(const std::vector<std::shared_ptr<SSItemData>>& items);
  // Waits for the player data, starts the funnel timer and sends funnel step 0.
  void StartEvent();
  // The funnel step of the current best wave, when it is one of the milestones.
  void WaveCheck();
  // Seconds of real time since the last funnel step; -1 before StartEvent.
  float GetAppEventTime() const { return _appEventTime; }

  std::array<std::string, kFunnelSteps> _funnelStepNameList;
  float _appEventTime = -1.0f;

 protected:
  void Awake() override { ins = this; }
  void Update() override;

 private:
  engine::Routine StartEventRoutine();
  // The player data, or null after logging that `operation` sent nothing.
  MNData* Data(std::string_view operation) const;
  // True the first time on this device (the flag is set then).
  static bool FirstTime(std::string_view key);
  static void AppendCommon(Zandrel::AppEventData& event, MNData& data);
  static void Send(Zandrel::AppEventData event);
  // A one-time event of the common block alone, its flag under its own name.
  void SendCommonOnce(std::string_view operation, std::string_view eventName);
};
