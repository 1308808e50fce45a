/*
 * Runs the keeper's per-frame step and the three things it drives: power saving after idle time,
 * the PvP season and the event period. Both periods follow one pattern: start-up reads the stored
 * end and arms the check, each frame compares it with the UTC clock, and a passed end is replaced
 * by one counted from now and stored at once. Power saving switches the screen, the cameras and
 * the sound together, and a new touch undoes it.
 */
#include <string>

#include "data/player/MNData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "flow/MNTimer.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNSound.h"
#include "framework/Util.h"
#include "online/PopupPvpEndResult.h"
#include "screens/CvsInven.h"

namespace {

using kelvaris::Util;

// Switches the camera's whole object, not just the component; an unset camera is skipped.
void SetCameraShown(const engine::Ref<engine::render::Camera>& cam, bool shown) {
  if (engine::render::Camera* c = cam.get()) c->gameObject()->SetActive(shown);
}

// Call it after the power-saving screen has changed state, since that state decides whether sound
// is silent.
void RefreshSound() {
  if (MNSound* sound = MNSound::ins.get()) sound->RefreshSoundCheck();
}

}  // namespace

// ---- The per-frame step

void MNTimer::Update() {
  // Until StartTime has run, neither idle time nor the period ends are looked at.
  if (!_init) return;
  // Any value but 0 stops the count without clearing it.
  if (LocalPrefsEx::getInt("SAFE_MODE_SETTING", 0) == 0) _safeModeTime += engine::Time::deltaTime();
  using engine::input::Input;
  // A finger held down does not keep resetting the idle time; just the frame in which the first
  // touch begins does. This comes before the limit test below, so a touch in the very frame that
  // reaches the limit keeps the screen down.
  if (Input::touchCount() > 0 && Input::GetTouch(0).phase == engine::input::TouchPhase::Began) OnSafeModeTouch();
  UpdatePvpEndCheck();
  UpdateEventEndCheck();
  if (_safeModeTime >= _safeModeTimeMax && !IsSafeMode()) OnSafeMode();
}

// ---- Power saving

bool MNTimer::IsSafeMode() const {
  const engine::SceneObject* screen = _goSafeModeCvs.get();
  return screen && screen->activeSelf();
}

void MNTimer::OnSafeMode() {
  engine::SceneObject* screen = _goSafeModeCvs.get();
  if (!screen) {
    Debug::LogWarning("MNTimer: no power-saving screen");
    return;
  }
  // The battle runs on under the screen; only drawing and sound stop. The frame-rate cap stays.
  screen->SetActive(true);
  SetCameraShown(_camUi, false);
  SetCameraShown(_camInGame, false);
  RefreshSound();
}

void MNTimer::OnSafeModeTouch() {
  // Reset before the early return, so touches during normal play also restart the idle count.
  _safeModeTime = 0.0f;
  if (!IsSafeMode()) return;
  const bool lowPower = LocalPrefsEx::getInt("LOW_MODE_SETTING", 0) == 1;
  engine::Application::SetTargetFrameRate(lowPower ? Util::MIN_FPS : Util::MAX_FPS);
  // IsSafeMode has already shown that the screen exists, so no null test is needed.
  _goSafeModeCvs->SetActive(false);
  SetCameraShown(_camUi, true);
  SetCameraShown(_camInGame, true);
  RefreshSound();
}

// ---- The PvP season

void MNTimer::InitPvpTime() {
  MNData* data = MNData::ins.get();
  if (!data) return;
  const std::optional<engine::DateTime> stored = ReadTime(data->GetPvpEndTime());
  // A missing or unreadable end simply starts a season, without the season-end panel.
  _pvpEndTime = stored ? *stored : ResetPvpTime();
  const engine::DateTime now = NetworkManager::UtcNow();
  if (now > _pvpEndTime) {
    // The new season counts from now, not from the old end: one that ended 2 days ago gets 7 full
    // days, not 5.
    _pvpEndTime = ResetPvpTime();
    if (data->GetBestWave() >= Util::PVP_OPEN_STAGE) ShowPvpEndResult();
  }
  // An end stored from a clock running ahead is pulled back.
  if ((_pvpEndTime - now).Days() > kPvpSeasonDays) _pvpEndTime = ResetPvpTime();
  // Armed last, so the per-frame check cannot compare against an end that is not set yet.
  _pvpInit = true;
}

void MNTimer::UpdatePvpEndCheck() {
  // The end moment itself still belongs to the season.
  if (!_pvpInit || NetworkManager::UtcNow() <= _pvpEndTime) return;
  // Replaced before the panel is shown, so the next frame finds a future end and the panel comes
  // up once per season.
  _pvpEndTime = ResetPvpTime();
  MNData* data = MNData::ins.get();
  if (data && data->GetBestWave() >= Util::PVP_OPEN_STAGE) ShowPvpEndResult();
}

engine::DateTime MNTimer::ResetPvpTime() {
  const engine::DateTime end = NetworkManager::UtcNow().AddDays(kPvpSeasonDays);
  if (MNData* data = MNData::ins.get()) {
    data->SetPvpEndTime(TimeText(end));
    data->SaveUserTimeDataLocal();
  }
  return end;
}

void MNTimer::ResetPvpTimeCs() {
  _pvpEndTime = ResetPvpTime();
  ShowPvpEndResult();
}

engine::TimeSpan MNTimer::GetPvpEndTime() const { return _pvpEndTime - NetworkManager::UtcNow(); }

void MNTimer::ShowPvpEndResult() {
  // The panel grants the season reward itself once its object is active.
  if (PopupPvpEndResult* panel = _popupPvpEndResult.get()) {
    panel->gameObject()->SetActive(true);
  } else {
    Debug::LogWarning("MNTimer: no season-end panel to show");
  }
}

// ---- The event period

void MNTimer::InitEventTime() {
  MNData* data = MNData::ins.get();
  if (!data) return;
  const std::optional<engine::DateTime> stored = ReadTime(data->GetEventEndTime());
  _eventEndTime = stored ? *stored : ResetEventTime();
  if (NetworkManager::UtcNow() > _eventEndTime) _eventEndTime = ResetEventTime();
  _eventInit = true;
}

void MNTimer::UpdateEventEndCheck() {
  if (_eventInit && NetworkManager::UtcNow() > _eventEndTime) _eventEndTime = ResetEventTime();
}

engine::DateTime MNTimer::ResetEventTime() {
  // The event panels close before the kind changes under them.
  if (CvsInven* inven = CvsInven::ins.get()) inven->CloseEventPopup();
  const engine::DateTime end = NetworkManager::UtcNow().AddDays(kEventDays);
  if (MNData* data = MNData::ins.get()) {
    // Storing the end also flips the event kind.
    data->SetEventEndTime(TimeText(end));
    // The flipped kind changes along with the end, so both the user data and the time data are
    // saved.
    data->SaveUserDataLocal();
    data->SaveUserTimeDataLocal();
  }
  return end;
}

// Each call flips the kind, even in the middle of a period.
void MNTimer::ResetEvent() { _eventEndTime = ResetEventTime(); }

engine::TimeSpan MNTimer::GetEventEndTime() const { return _eventEndTime - NetworkManager::UtcNow(); }
