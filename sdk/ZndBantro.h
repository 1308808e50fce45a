#pragma once
// The cross-promotion picture widget: at start it asks the studio's promotion service ("sdk.ZndBantro.host"
// + "/bantro/get_bantro_info") what to show for this app, shows the promoted game's icon, banner or popup
// picture (through ZndImageCache) and opens the promotion link when tapped. It stays hidden when the
// service does not answer, says not to show, or the picture cannot be had.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/BantroData.h"
#include "sdk/BantroType.h"

namespace engine::ui {
class Image;
}

namespace Zandrel::Bantro {

class ZndBantro : public engine::Component {
 public:
  using ResultCallback = std::function<void(std::optional<Data::BantroResponse> answer)>;

  static constexpr const char* kHostSetting = "sdk.ZndBantro.host";

  // Set at creation from the settings.
  std::string BASE_URL;
  std::string getURL;
  std::string appKey = "QZ";
  AdType adType = AdType::icon;
  bool useSetNativeSize = true;
  engine::Ref<engine::ui::Image> image;
  std::optional<Data::BantroResponse> bantroData;

  // POSTs {"app_key", "device"}; onResult gets the parsed answer, or none when the request failed, the
  // answer does not parse or it has no picture record.
  void LoadInfomation(std::string appKey, std::string device, ResultCallback onResult);
  void LoadImage();
  // The picture of the widget's kind; "" before an answer.
  std::string GetImageURL() const;
  // The promotion link with this app's and the kind's marks; "" before an answer.
  std::string GetClickURL() const;
  // Opens the link in the browser: only an https link (http to a loopback host), else refused and logged.
  void OnClick();
  static OSType GetOSType() { return OSType::aos; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnInformation(std::optional<Data::BantroResponse> answer);
};

}  // namespace Zandrel::Bantro
