#pragma once
// The stat-upgrade tab: its three upgrade buttons count the guide quest's upgrade step and show one
// description per opening for a second. The upgrades themselves are the HUD's.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class PopupUpgrade : public engine::Component {
 public:
  static constexpr int32_t kQuestStep = 3;
  static constexpr float kDescSeconds = 1.0f;

  // The descriptions of the three buttons.
  std::array<engine::Ref<engine::SceneObject>, 3> _goDesc;
  // A description was shown since the tab opened.
  bool _isDescShow = false;

  // Upgrade button idx 0..2.
  void OnClickUpgrade(int32_t idx);

 protected:
  void OnEnable() override;

 private:
  const std::string& HideId();
  std::string hideId_;
};
