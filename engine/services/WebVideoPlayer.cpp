/*
 * Supplies the default web video player, a scripted one that shows nothing and only records calls.
 * Play logs the request and forgets the last video's size and texture; LoadThumbnail then plays
 * the part of the first frame arriving.
 */
#include "engine/services/WebVideoPlayer.h"

#include <utility>

#include "engine/services/Services.h"

namespace engine::services {

std::shared_ptr<WebVideoPlayer> WebVideoPlayer::MakeDefault(Engine&) {
  return std::make_shared<ScriptedWebVideoPlayer>();
}

void ScriptedWebVideoPlayer::Play(std::string url, bool loop) {
  plays.push_back({std::move(url), loop});
  playing_ = true;
  width_ = height_ = 0;
  // A RenderTexture pointer handed out earlier keeps its texture alive; only this player's share
  // is dropped.
  texture_.reset();
}

void ScriptedWebVideoPlayer::Stop() {
  ++stops;
  playing_ = false;
}

void ScriptedWebVideoPlayer::LoadThumbnail(int width, int height) {
  width_ = width;
  height_ = height;
  auto texture = std::make_shared<render::Texture>();
  texture->name = plays.empty() ? std::string() : plays.back().url;
  texture->width = width;
  texture->height = height;
  texture_ = std::move(texture);
  // Both events run after the size and texture are set, so their handlers can already read them.
  readyToStart.Invoke();
  thumbnailLoaded.Invoke();
}

ScriptedWebVideoPlayer* ScriptedWebVideoPlayer::Current() {
  // Null when the registered player is of another type.
  return dynamic_cast<ScriptedWebVideoPlayer*>(&Services::Current().Get<WebVideoPlayer>());
}

}  // namespace engine::services
