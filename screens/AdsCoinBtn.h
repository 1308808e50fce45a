#pragma once
// The floating offer of gold for a rewarded ad. Each showing fixes its amount and lasts 15 s (a dark
// cover fills over 13 s after 2 s, then the button fades); the ad's reward grants that amount once,
// also when it answers after the button has gone.
#include <cstdint>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class AdsCoinBtn : public engine::Component {
 public:
  static constexpr float kOfferDelay = 2.0f;
  static constexpr float kOfferSeconds = 13.0f;
  static constexpr int32_t kFlyingCoins = 10;
  static constexpr const char* kPlacement = "ADD_COIN";

  engine::Ref<engine::SceneObject> _goAdsIcon;
  engine::Ref<engine::ui::Image> _imgCoinBlack;
  engine::Ref<engine::ui::Text> _txtCoinCnt;
  engine::Ref<engine::ui::Text> _txtAdsRemoveDesc;
  engine::Ref<engine::ui::Button> _btnAds;
  int64_t _goldCnt = 0;

  // The rewarded ad for this showing's gold.
  void OnClickAds();
  // This showing's gold without an ad (bound to no control).
  void RewardGold();

  std::string TweenId() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void Reward(int32_t offer, int64_t gold);

  // Showings so far, and those whose gold was granted.
  int32_t offer_ = 0;
  std::set<int32_t> rewarded_;
};
