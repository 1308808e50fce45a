#pragma once
// The age-entry popup of the age gate: an ask panel with the age field and an accept button (enabled
// for 1..150), a deny panel for ages under the allowed one, exit, and the privacy and terms pages.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class CanvasScaler;
}  // namespace engine::ui

namespace Zandrel {

class FamilyPolicyPopup : public engine::Component {
 public:
  static constexpr const char* kPath = "FamilyPolicyPopup";
  // Plain preference counters, written without a flush.
  static constexpr std::string_view kShowCountKey = "age_gate_count";
  static constexpr std::string_view kAcceptCountKey = "age_gate_accept_count";
  // The studio's pages (settings).
  static constexpr const char* kPrivacyUrlSetting = "sdk.FamilyPolicyPopup.privacy_policy_url";
  static constexpr const char* kTermsUrlSetting = "sdk.FamilyPolicyPopup.terms_of_use_url";
  static constexpr int32_t kMaxAge = 150;

  std::function<void(int32_t age)> _resultCallback;
  engine::Ref<engine::ui::CanvasScaler> _canvasScaler;
  engine::Ref<engine::SceneObject> _askPanel;
  engine::Ref<engine::SceneObject> _denyPanel;
  engine::Ref<engine::ui::Button> _btnAccept;
  int32_t _userAge = 0;

  // Registers the built-in popup under kPath.
  static void RegisterPrefab();

  // Opens the popup; the callback gets an accepted age (never one under the allowed age).
  void Show(std::function<void(int32_t age)> callback);
  // The age field's text as a whole number (0 when it is none).
  void OnValueChangedAge(const std::string& text);
  void OnClickAccept();
  void OnClickExit();
  void OnClickPrivercyPolicy();
  void OnClickTermOfUse();

  // A decimal int as the age field reads it: surrounding blanks and a sign allowed; nullopt otherwise
  // and outside the 32-bit range.
  static std::optional<int32_t> ParseAge(std::string_view text);

 protected:
  // Fits the canvas to the screen's long side; the ask panel shows, the deny panel not.
  void Start() override;

 private:
  void RefreshAccept();
};

}  // namespace Zandrel
