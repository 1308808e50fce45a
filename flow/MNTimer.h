#pragma once
// The lobby scene's time keeper: day start and daily reset, season and event periods, power saving and
// the offline reward. Reached through MNTimer::ins.
//
// Days are the UTC dates of NetworkManager::UtcNow. Stored date-times are that clock's default text
// (DateTime::ToString); they are read back leniently and taken as UTC, and an empty or unreadable text
// counts as missing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Text.h"
#include "online/NetworkManager.h"

class PopupDayReward;
class PopupOfflineReward;
class PopupPvpEndResult;
class StageBtnRoot;

class MNTimer : public engine::Component {
 public:
  // Set at creation; null outside the lobby scene.
  static inline engine::Ref<MNTimer> ins;

  // The running day's start and its end, 23:59:59 of that UTC date.
  engine::DateTime _initTime;
  engine::DateTime _endTime;
  engine::DateTime _pvpEndTime;
  engine::DateTime _eventEndTime;
  // The fraction of a second the 0.1 s routine has collected. Ten float steps of 0.1 land just above 1,
  // which the whole-second test relies on: keep it float.
  float _saleTimer = 0.0f;
  // Idle time since the last touch, and the idle time that starts power saving.
  float _safeModeTime = 0.0f;
  float _safeModeTimeMax = 180.0f;
  // The power-saving screen: while it is active every sound stays silent.
  engine::Ref<engine::SceneObject> _goSafeModeCvs;
  // The HUD camera and the battle camera (the camera shake moves it; the loot places fly-ins by it).
  engine::Ref<engine::render::Camera> _camUi;
  engine::Ref<engine::render::Camera> _camInGame;
  // The power-saving screen's stage label; the stage controller writes the main-stage title into it.
  engine::Ref<engine::ui::Text> _txtSafeModeStage;
  engine::Ref<PopupDayReward> _popupDayReward;
  engine::Ref<PopupOfflineReward> _popupOfflineReward;
  engine::Ref<PopupPvpEndResult> _popupPvpEndResult;
  // The season and event checks are armed; the keeper has started.
  bool _pvpInit = false;
  bool _eventInit = false;
  bool _init = false;
  // Seconds spent in the cow room; the HUD's cow-room bar sets it to 0.
  float _cowRoomPlayTime = 0.0f;
  // Cow-room seconds since the last forced ads-coin offer; leaving the room keeps it.
  float _cowRoomAdsTime = 0.0f;

  static constexpr float kTick = 0.1f;
  static constexpr float kCowRoomAdsEvery = 35.0f;
  static constexpr int32_t kPvpFreeTickets = 10;
  static constexpr int32_t kSaleSeconds = 25200;
  static constexpr int32_t kPvpSeasonDays = 7;
  static constexpr int32_t kEventDays = 4;
  static constexpr int64_t kOfflineHoursMax = 12;
  // The special-stage redraws after the daily reset, in their order.
  static const std::array<void (StageBtnRoot::*)(), 6> kResetRefreshes;

  // The text a date-time is stored as, and the date-time a stored text names (UTC; a text without a
  // zone is UTC, a zone converts); nullopt for a missing, empty or unreadable text.
  static std::string TimeText(engine::DateTime time);
  static std::optional<engine::DateTime> ReadTime(const std::optional<std::string>& text);
  // Same UTC calendar date.
  static bool SameDay(engine::DateTime a, engine::DateTime b);

  // At the first frame: the start-up routine and the offline check, and the keeper counts as started.
  void StartTime();
  // Now becomes the day start (stored), and its date's 23:59:59 the day's end.
  void SetInitTime();
  // Time left until the daily reset; negative once the day has passed. Before the day start is known,
  // the time left of today's UTC date.
  engine::TimeSpan GetEndTime() const;
  // A new UTC date since the day start: the day is counted, the daily reset runs, the login board opens.
  void UpdateCheckDay();
  // The daily reset, ending with a new day start.
  void ResetData();
  // Day passes: a day of each running pass is used and its claim panel shown.
  void ResetAds();
  // The PvP tickets become exactly kPvpFreeTickets.
  void ResetPvpFreeTiket();
  // The one-time set-up of the event and scroll stage counts.
  void FirstResetData();
  // The first tickets, once per install.
  void InitPvpTiket();
  // Counts every running sale timer down by one second.
  void UpdateSaleProduct();

  // ---- Power saving (after _safeModeTimeMax idle seconds, or forced by the options screen)
  // The screen up, both cameras off, the sound silent; the battle and the frame-rate cap go on.
  void OnSafeMode();
  // Idle time back to 0; while the screen is up: the cap by the low-power setting, screen down, cameras
  // and sound back.
  void OnSafeModeTouch();
  bool IsSafeMode() const;

  // ---- The PvP season: 7 days from the moment the previous end was noticed
  // The stored end, armed; a passed end rolls over (the season-end panel from PvP's opening stage), and an
  // end more than 7 whole days ahead is pulled back.
  void InitPvpTime();
  void UpdatePvpEndCheck();
  // A new end now + 7 days, stored.
  engine::DateTime ResetPvpTime();
  // Ends the season now, the panel shown whatever the stage.
  void ResetPvpTimeCs();
  engine::TimeSpan GetPvpEndTime() const;

  // ---- The event period: 4 days from the moment the previous end was noticed, the kind flipping each time
  void InitEventTime();
  void UpdateEventEndCheck();
  // The event panels closed, a new end now + 4 days stored with the next event kind.
  engine::DateTime ResetEventTime();
  void ResetEvent();
  engine::TimeSpan GetEventEndTime() const;

  // ---- The offline reward
  // Marks now as the start of an offline stretch (every pause and every stage end).
  void SaveOfflineTime();
  // The gold for a stretch away: whole hours (at least 1, at most 12) times the ad gold unit, formed in
  // 64 bits and limited to Util::MAX_GOLD; 0 for none.
  static int32_t OfflineReward(engine::TimeSpan away, int64_t unit);

 protected:
  void Awake() override { ins = this; }
  void Start() override { StartTime(); }
  // Idle time, touch, the season and event ends, power saving; nothing before StartTime.
  void Update() override;
  // Pause stamps the offline start; resume checks the reward.
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine StartUp();
  engine::Routine TickRoutine();
  void OpenDayReward();
  // Cow-room seconds: the bar's clock and every kCowRoomAdsEvery seconds a forced ads-coin offer.
  void CountCowRoomSecond();
  void ShowPvpEndResult();
  // One offline check at a time: a second one would read the same stamp before the first one's grant.
  void StartOfflineCheck();
  engine::Routine CheckOfflineReward();

  bool dayStarted_ = false;
  engine::RoutineHandle offlineCheck_;
};
