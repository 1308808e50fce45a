#pragma once
// The studio SDK's offer wall: connects the outside offer-wall service at its first frame, keeps the
// placement ready and opens the wall on request, telling the caller whether it was shown. It sets the
// service's privacy flags and asks for the currency balance every 3 s of game time while connected; the
// game credits nothing from the wall. The app keys and the placement name are settings
// ("sdk.OfferwallManager.*"); the keys are secrets.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/Offerwall.h"

class OfferwallManager : public engine::Component {
 public:
  static constexpr const char* kAssetName = "OfferwallManager";
  // Game seconds between two balance requests.
  static constexpr float kBalancePollSeconds = 3.0f;

  // The live manager; null before it is created.
  static inline engine::Ref<OfferwallManager> ins;

  // Opens the offer wall; finish (when given) hears true once the wall was shown and closed, false when
  // it could not be shown. Every answer goes to the latest request's finish.
  void ShowOfferwall(std::function<void(bool)> finish);
  bool IsConnected() const { return isConnected; }
  // The signed-in user id, in decimal.
  void SetUserID();
  void Connect();
  void InitializePlacement();
  void RegOfferwallCallbacks();
  void UnregOfferwallCallbacks();

  const std::string& AndroidRealKey() const { return _androidRealKey; }
  const std::string& IOSRealKey() const { return _iOSRealKey; }

  std::string offerwallId;
  engine::services::Offerwall::Placement offerwallPlacement = 0;  // 0 until connected
  bool isConnected = false;
  std::function<void(bool)> finishCallback;
  float poolingTicker = 0.0f;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::services::Offerwall& Sdk();
  void Finish(bool shown);

  std::string _androidRealKey;
  std::string _iOSRealKey;
  engine::services::OfferwallHandlers _handlers;
};
