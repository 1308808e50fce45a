#pragma once
// The studio SDK's tracking-consent gate: on iOS 14 a localised pre-prompt in front of the platform's
// tracking authorisation; elsewhere (this Android build) every action behind it goes on at once.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "sdk/Localized.h"
#include "sdk/ResIDFA.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Zandrel::IDFA {

class ManagerIDFA : public engine::Component {
 public:
  static constexpr const char* kLocalizedResource = "IDFA_Localized";
  static constexpr const char* kStatusPath = "/common/ios_idfa_status";
  // The studio's common-services host the status request goes to.
  static constexpr const char* kCommonHostSetting = "sdk.ManagerIDFA.common_host";
  static constexpr const char* kSettingsUrl = "app-settings:root=NOTIFICATIONS_ID";

  // The last manager created; null when none lives.
  static inline engine::Ref<ManagerIDFA> instance;

  bool useServerCheck = true;
  bool useAutoPopup = true;
  std::string stuidoID = "vy";
  std::string projectID;
  engine::Ref<engine::SceneObject> popup;
  engine::Ref<engine::ui::Button> buttonGoSetting;
  engine::Ref<engine::ui::Button> buttonCancel;
  engine::Ref<engine::ui::Text> txtTitle;
  engine::Ref<engine::ui::Text> txtDesc;
  engine::Ref<engine::ui::Text> txtGoSetting;
  engine::Ref<engine::ui::Text> txtCancel;
  std::function<void(bool)> OnCallBackResult;
  std::vector<Localized> localizedList;
  std::map<std::string, Localized, std::less<>> localizedDic;
  bool isIos14 = false;
  bool firstShow = false;
  engine::SystemLanguage langType = engine::SystemLanguage::English;
  std::shared_ptr<ResIDFA> resIdfa;

  // Runs the action behind the gate: at once with true unless the iOS 14 flow is on and the status
  // service asked for the pre-prompt.
  static void ShowIDFA(std::function<void(bool)> callBackResult);
  // A manager lives and runs the iOS 14 flow (never on Android).
  static bool IsIos14();

  // ---- The iOS flow's pieces
  // Shows the pre-prompt of the current manager with fresh texts.
  static void ShowPopup();
  // Hides the pre-prompt and reports whether tracking is now authorised.
  void ClosePopup();
  void MoveSetting();
  // Calls the held callback once.
  void SendCallBack(bool result);
  void RefreshTextUI();
  // Reads "<content.dir>/IDFA_Localized.json"; the first row of a name wins.
  void ImportLocalizedJson();
  // The row's text in the system language; the key itself when no row has that name.
  std::string GetIdfaLocalText(const std::string& key) const;
  // Asks the status service whether to show the pre-prompt; resIdfa holds the answer (null without one).
  engine::Routine ReqCheckGameServer();
  bool CheckVersionIOS14() const { return false; }
  void RequestAuthorization() {}

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Authorize();
};

}  // namespace Zandrel::IDFA
