#pragma once
// The weekly event's reward popup, loaded from its template. Nothing in the client opens it yet; rank and
// reward are not shown.
#include <string_view>

#include "engine/core/Ref.h"
#include "ui_kit/UEPopup.h"

struct RewardData;

class WeeklyEventRewardPop : public UEPopup {
 public:
  static constexpr std::string_view kPath = "Prefabs/UI/Popups/WeeklyEvent/WeeklyEventRewardPop";

  static inline engine::Ref<WeeklyEventRewardPop> Instance;

  // A new popup, kept in Instance and shown; null when the template is missing.
  static WeeklyEventRewardPop* ShowPop(int rank, const RewardData& reward);
  WeeklyEventRewardPop* Show(int rank, const RewardData& reward);
  using UEPopup::Show;

  // The template: the stock frame with a close button "BtnClose".
  static void Build(engine::SceneObject& root);
  // Registers the template under kPath.
  static void RegisterPrefab();
};
