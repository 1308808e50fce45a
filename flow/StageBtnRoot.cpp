/*
 * Runs the panel's clock and its four timed stages. Awake draws the keyed stages and starts two
 * routines: one waits for the player data and then draws locks and cool-downs, the other ticks
 * every 0.1 seconds. A click that passes the storage, main-line and cool-down checks stores a
 * fresh cool-down and asks MNGame for the stage. The ticks then count that number down in
 * LocalPrefsEx until the cover goes and the notice dot lights. Clicks, ticks and redraws share
 * this stored number, where 0 means free.
 */
#include "flow/StageBtnRoot.h"

#include <string>

#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/text/Format.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Text.h"
#include "flow/MNGame.h"
#include "flow/MNTimer.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNRes.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"

namespace {

using kelvaris::Util;

std::string TimeKey(int32_t i) { return "STAGE_TIME" + std::to_string(i); }
// A stage never entered has no stored value and reads as 0, so it starts out free.
int32_t StageTime(int32_t i) { return LocalPrefsEx::getInt(TimeKey(i), 0); }

void Show(const engine::Ref<engine::SceneObject>& go, bool active) {
  if (engine::SceneObject* obj = go.get()) obj->SetActive(active);
}

bool DungeonOpen() { return MNData::ins && MNData::ins->GetBestWave() >= Util::DUNGEON_OPEN_STAGE; }

}  // namespace

// ---- Shared steps

std::string StageBtnRoot::Word(std::string_view key) {
  auto lm = LanguageManager::Instance();
  return lm ? lm->GetText(key) : std::string();
}

void StageBtnRoot::Alert(std::string_view key) { MNRes::ShowSimpleAleart(Word(key)); }

bool StageBtnRoot::OffMainLine() {
  MNGame* game = MNGame::ins.get();
  return !game || game->GetStageType() != eStageType::None || game->_isStageInitCheck;
}

bool StageBtnRoot::StorageFull() { return MNData::ins && MNData::ins->IsMaxStorage(); }

void StageBtnRoot::ShowNoti() { Show(_goBtnNoti, true); }

// ---- Creation and routines

void StageBtnRoot::Awake() {
  ins = this;
  _timeCheck.fill(0.0f);
  for (int32_t i = 0; i < kTimedCount; ++i) {
    if (StageTime(i) != 0) continue;
    // DungeonOpen is false while the player data is missing, so the dot stays unlit here in that
    // case.
    if (DungeonOpen()) ShowNoti();
    if (engine::ui::Text* label = _txtTimeList[i].get()) label->SetText("");
  }
  StartRoutine(Init());
  StartRoutine(UpdateTime());
  RefreshPetStone();
  RefreshRelics();
  RefreshDiffUI();
  RefreshTunderSkillDiffUI();
  RefreshBoss();
  RefreshThunderSkill();
  RefreshHalloweenDiffUI();
  RefreshHalloween();
  RefreshScroll();
  RefreshScrollDiffUI();
}

engine::Routine StageBtnRoot::Init() {
  while (!MNData::ins) co_await engine::NextFrame{};
  // These wait for the data because RefreshLockBtn treats missing data as locked and
  // RefreshLevelUp does nothing without it.
  RefreshTime();
  RefreshLockBtn();
  RefreshLevelUp();
  for (int32_t i = 0; i < 3; ++i) RefreshBtn(i, StageTime(i));
}

engine::Routine StageBtnRoot::UpdateTime() {
  static constexpr const char* kResetFormat = " <color=orange>{0}:{1}:{2}</color>";
  for (;;) {
    co_await engine::WaitForSeconds{kTick};
    MNData* data = MNData::ins.get();
    if (!data) continue;
    _tickTime += kTick;
    // The float sum is 59.99966 after 600 ticks, so tick 601 credits the minute.
    if (_tickTime >= 60.0f) {
      data->SetPlayTime(data->GetPlayTime() + 60.0f);
      data->SaveUserDataLocal();
      _tickTime = 0.0f;
    }
    if (MNTimer* timer = MNTimer::ins.get(); timer && !_txtResetTimer.empty()) {
      const engine::TimeSpan left = timer->GetEndTime();
      const std::string text =
          Word("local_112") + engine::text::Format(kResetFormat, left.Hours(), left.Minutes(), left.Seconds());
      for (const auto& label : _txtResetTimer) {
        if (engine::ui::Text* t = label.get()) t->SetText(text);
      }
    }
    // Below the dungeon stage this call is skipped and stored cool-downs stand still.
    if (data->GetBestWave() >= Util::DUNGEON_OPEN_STAGE) RefreshTime();
    UpdateActiveCheck();
  }
}

void StageBtnRoot::UpdateActiveCheck() {
  MNGame* game = MNGame::ins.get();
  // Shown for every stage type other than None, not only for bosses.
  Show(_goBossGiveUp, game && game->GetStageType() != eStageType::None);
}

// ---- Timed stages

void StageBtnRoot::OnClickBtn(int32_t idx) {
  if (idx < 0 || idx >= kTimedCount) {
    Debug::LogWarning("StageBtnRoot: no timed stage " + std::to_string(idx));
    return;
  }
  // Index 1 is the Item stage, the one timed stage that is refused while storage is full.
  if (idx == 1 && StorageFull()) {
    Alert("local_299");
    return;
  }
  if (OffMainLine()) {
    Alert("local_160");
    return;
  }
  if (StageTime(idx) != 0) return;
  _selectIdx = idx;
  StartStage();
}

void StageBtnRoot::StartStage() {
  // Stored before the stage starts: choosing index 2 saves 600, and further clicks on it return
  // early until that has run down to 0.
  ResetStageTime(_selectIdx);
  if (MNGame* game = MNGame::ins.get()) game->InitStage(_timeStageType[_selectIdx]);
  if (CvsInven* inven = CvsInven::ins.get()) inven->PopupAllClose();
}

void StageBtnRoot::ResetStageTime(int32_t idx) {
  if (idx < 0 || idx >= kTimedCount) return;
  LocalPrefsEx::setInt(TimeKey(idx), _coolTime[idx]);
}

void StageBtnRoot::RefreshTime() {
  for (int32_t i = 0; i < kTimedCount; ++i) {
    const int32_t t = StageTime(i);
    if (t == 0) {
      Show(_goLockRoot[i], false);
      continue;
    }
    // Ten ticks of 0.1 make a second, and a stored 180 becomes 179. Only ticks count, so no time
    // passes while the routine is not running. From 1 the next second stores 0, lifts the cover
    // and lights the dot.
    _timeCheck[i] += kTick;
    if (_timeCheck[i] < 1.0f) continue;
    _timeCheck[i] = 0.0f;
    LocalPrefsEx::setInt(TimeKey(i), t - 1);
    RefreshBtn(i, t - 1);
    if (t - 1 <= 0) ShowNoti();
  }
}

void StageBtnRoot::RefreshBtn(int32_t i, int32_t curTime) {
  if (i < 0 || i >= kTimedCount) return;
  // A free stage shows neither cover nor time.
  Show(_goLockRoot[i], curTime > 0);
  if (engine::ui::Text* label = _txtTimeList[i].get()) {
    label->SetText(curTime > 0 ? Util::GetReplaceTime3(curTime) : std::string());
  }
}

// ---- Locks

void StageBtnRoot::RefreshLockBtn() {
  ++lockRefreshCount;
  MNData* data = MNData::ins.get();
  const bool locked = !data || data->GetBestWave() < Util::DUNGEON_OPEN_STAGE;
  for (const auto& cover : _goBtnLockList) Show(cover, locked);
  if (data && data->GetBestWave() == Util::DUNGEON_OPEN_STAGE) {
    for (int32_t i = 0; i < 3; ++i) {
      if (StageTime(i) == 0) {
        ShowNoti();
        break;
      }
    }
  }
}

void StageBtnRoot::RefreshLevelUp() {
  ++levelUpRefreshCount;
  MNData* data = MNData::ins.get();
  // Without data the lock marks keep their last state, whereas RefreshLockBtn shows its covers.
  if (!data) return;
  const int32_t level = data->GetUserLevel();
  Show(_goCowRoomLockDesc, level < Util::COW_ROOM_OPEN_LEVEL);
  Show(_goBossStageLock, level < Util::EQ_BOSS_STAGE_UNLOCK_LEVEL);
  Show(_goThunderSkillStageLock, level < Util::EQ_BOSS_STAGE_UNLOCK_LEVEL);
}
