/*
 * Builds and opens the popup from a template registered under kPath. RegisterPrefab has to run
 * before ShowPop, which instantiates that path, stores the result in Instance and shows it.
 */
#include "screens/WeeklyEventRewardPop.h"

#include <string>

#include "data/player/RewardData.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "screens/ScreenBuild.h"
#include "ui_kit/StockPopups.h"

WeeklyEventRewardPop* WeeklyEventRewardPop::ShowPop(int rank, const RewardData& reward) {
  auto* pop = GetInstantiateComponent<WeeklyEventRewardPop>(kPath);
  // Stored before the null check, so a failed load also clears the previous Instance.
  Instance = pop;
  return pop ? pop->Show(rank, reward) : nullptr;
}

WeeklyEventRewardPop* WeeklyEventRewardPop::Show(int, const RewardData&) {
  UEPopup::Show(DEFAULT_TWEEN_DURATION, true);
  return this;
}

void WeeklyEventRewardPop::Build(engine::SceneObject& root) {
  auto* pop = root.AddComponent<WeeklyEventRewardPop>();
  engine::SceneObject* body = BuildPopupFrame(root, *pop, true);
  auto* close = kelvaris::screens::MakeButton(body, "BtnClose", {360.0f, 260.0f}, {80.0f, 80.0f}, "X");
  // The button keeps a Ref instead of a raw pointer, so a click after the popup is gone does
  // nothing.
  const engine::Ref<WeeklyEventRewardPop> self(pop);
  close->onClick.Add([self] {
    if (auto* p = self.get()) p->OnClickClose();
  });
}

void WeeklyEventRewardPop::RegisterPrefab() { engine::Resources::Register(std::string(kPath), Build, true); }
