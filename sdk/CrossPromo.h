#pragma once
// The cross-promotion video panel: plays the trailer of a named promotion on the web-video player,
// looping, sizes the video to its background's height, and reports a banner click to the analytics hub.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class RectTransform;
class SceneObject;
namespace audio {
class AudioSource;
}
namespace services {
class WebVideoPlayer;
}
namespace ui {
class RawImage;
class Text;
}  // namespace ui
}  // namespace engine

namespace Zandrel {

class CrossPromo : public engine::Component {
 public:
  struct UrlInfo {
    std::string _videoUrl;
    std::string _destinationUrl;
  };

  // The player is the engine's web-video service unless the scene set one.
  engine::services::WebVideoPlayer* _player = nullptr;
  engine::Ref<engine::audio::AudioSource> _playerAudio;
  engine::Ref<engine::ui::RawImage> _renderTarget;
  engine::Ref<engine::RectTransform> _renderTargetRT;
  engine::Ref<engine::RectTransform> _renderBgRT;
  engine::Ref<engine::SceneObject> _renderFrame;
  engine::Ref<engine::ui::Text> _gameName;
  std::map<std::string, UrlInfo, std::less<>> _urlInfos;
  std::string _currentBannerKey;

  void SetPromoInfo(std::string name, std::string videoUrl, std::string destinationUrl);
  // A name never set leaves the panel as it was.
  void Play(std::string name, bool mute);
  void Stop();
  void Show(bool show);
  void OnClickPromoBanner();
  void OnClosePopup(bool goToDestination);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine PlayAtEndOfFrame(std::string url);
  engine::Routine HideAtEndOfFrame();
  void OnThumbnailLoaded();

  engine::Event<>::Handle finishedHandle_ = 0;
  engine::Event<>::Handle readyHandle_ = 0;
  engine::Event<>::Handle thumbnailHandle_ = 0;
};

}  // namespace Zandrel
