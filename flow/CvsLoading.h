#pragma once
// The lobby scene's full-screen blocker: it swallows input while the game waits for an outside service
// (a rewarded ad, a store purchase, the server, the chat service). Any code raises or drops it through
// the static SetActive; the last call wins, there is no nesting count.
//
// Scene shape: the blocker's object starts inactive and is its own _goRoot. Activating it once wakes
// the component, which publishes itself and hides the object again; from then on SetActive shows and
// hides _goRoot.
//
// A rewarded-ad caller uses WaitForAd:
//   CvsLoading::WaitForAd();
//   Zandrel::AdManager::Instance().ShowRewardedAd([](Zandrel::RewardedAdResult result) {
//     CvsLoading::SetActive(false);  // first, whatever the result: this cancels the time-out
//     ...
//   }, "PLACEMENT");
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class CvsLoading : public engine::Component {
 public:
  // The blocker of the current lobby scene; null in a scene without one (the intro).
  static inline engine::Ref<CvsLoading> ins;

  // Id of the rewarded-ad time-out. It carries no instance number: one hide cancels every pending wait.
  static constexpr const char* kAdTimeOutId = "AD_LOADINGBAR_CLOSE";
  // Game seconds an ad may take before the blocker drops on its own.
  static constexpr float kAdTimeOutSeconds = 5.0f;

  // The blocker's root, shown while blocking.
  engine::Ref<engine::SceneObject> _goRoot;

  // Shows or hides the blocker; hiding also cancels the ad time-out without running it. Nothing
  // without a blocker.
  static void SetActive(bool active);

  // Raises the blocker for a rewarded ad with its time-out: unless the ad's callback drops the blocker
  // first, after kAdTimeOutSeconds of game time the blocker drops and the text "Ad_load_fail" floats.
  static void WaitForAd();

 protected:
  void Awake() override;
  bool WantsFrameCalls() const override { return false; }
};
