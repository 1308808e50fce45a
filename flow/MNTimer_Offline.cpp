#include <algorithm>
#include <memory>

#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "flow/MNTimer.h"
#include "flow/PopupOfflineReward.h"
#include "framework/Util.h"

void MNTimer::SaveOfflineTime() {
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogWarning("MNTimer: no player data to stamp the offline start on");
    return;
  }
  data->SetOfflineTime(TimeText(NetworkManager::UtcNow()));
  data->SaveUserTimeDataLocal();
}

void MNTimer::OnApplicationPause(bool paused) {
  if (paused) {
    SaveOfflineTime();
  } else {
    StartOfflineCheck();
  }
}

void MNTimer::StartOfflineCheck() {
  // A check that is still waiting for its grant already covers this stamp.
  if (offlineCheck_) return;
  offlineCheck_ = StartRoutine(CheckOfflineReward());
}

int32_t MNTimer::OfflineReward(engine::TimeSpan away, int64_t unit) {
  // Whole hours, truncated toward zero: a stamp in the future gives none.
  const double hours = away.TotalHours();
  if (!(hours >= 1.0)) return 0;
  const int64_t counted = std::min<int64_t>(static_cast<int64_t>(hours), kOfflineHoursMax);
  const int64_t amount = counted * unit;
  return amount > kelvaris::Util::MAX_GOLD || amount < 0 ? kelvaris::Util::MAX_GOLD : static_cast<int32_t>(amount);
}

engine::Routine MNTimer::CheckOfflineReward() {
  while (!MNData::ins) co_await engine::NextFrame{};
  MNData* data = MNData::ins.get();
  const std::optional<engine::DateTime> start = ReadTime(data->GetOfflineTime());
  if (!start) {
    SaveOfflineTime();
    co_return;
  }
  const int32_t amount = OfflineReward(NetworkManager::UtcNow() - *start, data->GetAdsCoinCnt());
  if (amount <= 0) co_return;
  engine::Ref<PopupOfflineReward> panel = _popupOfflineReward;
  if (!panel) {
    Debug::LogWarning("MNTimer: no offline-reward panel; the reward waits for the next check");
    co_return;
  }
  // The stamp moves only once the panel has credited the gold, so no later check pays this stretch again,
  // and a stretch not yet paid is never lost.
  auto credited = std::make_shared<bool>(false);
  panel->Init(amount, [credited] { *credited = true; });
  while (!*credited && panel && panel->Crediting()) co_await engine::NextFrame{};
  if (*credited) SaveOfflineTime();
}
