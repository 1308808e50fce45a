#pragma once
// A one-time compensation of 1000 jewels. Once granted ("SoundBugRewarded" 1, stored with the grant) the
// panel refuses and hides itself whenever it is shown.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

class PopupSoundBug : public engine::Component {
 public:
  static constexpr int32_t kJewels = 1000;
  static constexpr std::string_view kRewardedKey = "SoundBugRewarded";

  void OnClickReward();

 protected:
  void OnEnable() override;
  bool WantsFrameCalls() const override { return false; }
};
