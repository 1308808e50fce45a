/*
 * Runs a promotion panel on top of a shared video player. SetPromoInfo stores the URLs by name,
 * Play selects an entry and remembers its name as the current banner, and clicks look that name up
 * again before reporting it. Showing happens at once, while starting the video and hiding the
 * frame wait for the end of the frame. Start subscribes to the player's events and OnDestroy
 * removes the same handles.
 */
#include "sdk/CrossPromo.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Services.h"
#include "engine/services/WebVideoPlayer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "sdk/AppEventManager.h"

namespace Zandrel {

void CrossPromo::Start() {
  if (!_player) _player = &engine::services::Services::Current().Get<engine::services::WebVideoPlayer>();
  // The handler holds a reference that turns null with the component, so a late thumbnail event is
  // ignored.
  engine::Ref<CrossPromo> self(this);
  finishedHandle_ = _player->finished.Add([] {});
  readyHandle_ = _player->readyToStart.Add([] {});
  thumbnailHandle_ = _player->thumbnailLoaded.Add([self] {
    if (self) self->OnThumbnailLoaded();
  });
}

void CrossPromo::OnDestroy() {
  if (!_player) return;
  _player->finished.Remove(finishedHandle_);
  _player->readyToStart.Remove(readyHandle_);
  _player->thumbnailLoaded.Remove(thumbnailHandle_);
}

void CrossPromo::SetPromoInfo(std::string name, std::string videoUrl, std::string destinationUrl) {
  // The title must be set before name is moved into the map key below. Setting a name again
  // overwrites its URLs.
  if (engine::ui::Text* title = _gameName.get()) title->SetText(name);
  _urlInfos[std::move(name)] = UrlInfo{std::move(videoUrl), std::move(destinationUrl)};
}

void CrossPromo::Play(std::string name, bool mute) {
  auto it = _urlInfos.find(name);
  if (it == _urlInfos.end()) return;
  _currentBannerKey = std::move(name);
  if (engine::audio::AudioSource* audio = _playerAudio.get()) audio->mute = mute;
  Show(true);
  // The routine takes its own copy of the URL, so changes to the map before the end of the frame
  // do not affect it.
  StartRoutine(PlayAtEndOfFrame(it->second._videoUrl));
}

engine::Routine CrossPromo::PlayAtEndOfFrame(std::string url) {
  co_await engine::WaitForEndOfFrame{};
  if (_player) _player->Play(std::move(url), true);
}

void CrossPromo::Stop() {
  // With the key cleared, a click during the rest of this frame finds no promotion, unless one is
  // stored under an empty name.
  _currentBannerKey.clear();
  if (_player) _player->Stop();
  StartRoutine(HideAtEndOfFrame());
}

engine::Routine CrossPromo::HideAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  Show(false);
}

void CrossPromo::Show(bool show) {
  if (engine::SceneObject* frame = _renderFrame.get()) frame->SetActive(show);
}

void CrossPromo::OnThumbnailLoaded() {
  if (!_player) return;
  engine::RectTransform* video = _renderTargetRT.get();
  engine::RectTransform* background = _renderBgRT.get();
  // The height check also prevents a division by zero. With a background 540 high and a 1920x1080
  // video, the width becomes 540 / 1080 * 1920 = 960; the target's own height is kept.
  if (video && background && _player->VideoHeight() > 0) {
    const float width = background->sizeDelta().y / static_cast<float>(_player->VideoHeight()) *
                        static_cast<float>(_player->VideoWidth());
    video->SetSizeDelta(engine::Vector2(width, video->sizeDelta().y));
  }
  if (engine::ui::RawImage* target = _renderTarget.get()) target->SetTexture(_player->RenderTexture());
}

void CrossPromo::OnClickPromoBanner() {
  if (_urlInfos.contains(_currentBannerKey)) OnClosePopup(true);
}

void CrossPromo::OnClosePopup(bool goToDestination) {
  if (!goToDestination) return;
  auto it = _urlInfos.find(_currentBannerKey);
  if (it == _urlInfos.end()) return;
  AppEventManager::Instance().AttrCrossPromotion(_currentBannerKey);
}

}  // namespace Zandrel
