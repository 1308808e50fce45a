#pragma once
// One age check: asks the studio's policy service whether this app must ask the player's age, asks it
// through the age popup when no allowed age is stored, and reports (success, age) once.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace engine {
struct Prefab;
}
namespace engine::net {
struct HttpResult;
}

namespace Zandrel {

class FamilyPolicyChecker : public engine::Component {
 public:
  static constexpr const char* kPopupResource = "FamilyPolicyPopup";

  // The popup the scene sets; null: the resource "FamilyPolicyPopup".
  const engine::Prefab* _popupTemplate = nullptr;
  std::function<void(bool success, int32_t age)> _responseCallback;
  // Kept for the scene; nothing reads it.
  bool _useInnerPopup = false;
  // Called when the service gives no answer.
  std::function<void()> OnResponseErrorDelegate;

  // (true, 150) when the service asks no age check, (true, age) with the stored or entered age,
  // (false, 0) without a usable answer. Nothing is reported while the popup waits for an allowed age.
  void StartCheckUserAge(std::function<void(bool success, int32_t age)> callback, bool useInnerPopup);

 private:
  void OnResponse(const engine::net::HttpResult& result);
  void ShowPopup();
  void CallBack(bool success, int32_t age);
};

}  // namespace Zandrel
