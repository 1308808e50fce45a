#pragma once
// A player of web videos: plays a URL (looping or not), stops, and reports the video's size, the
// texture it renders into, and three events — finished, ready to start, thumbnail (first frame) loaded.
//
// Headless it is ScriptedWebVideoPlayer: it records every play and stop; a test fires the events with
// the video size it chooses.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Texture.h"

namespace engine {
class Engine;
}

namespace engine::services {

class WebVideoPlayer {
 public:
  virtual ~WebVideoPlayer() = default;
  virtual void Play(std::string url, bool loop) = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
  // The current video's size in pixels; 0 before its first frame.
  virtual int VideoWidth() const = 0;
  virtual int VideoHeight() const = 0;
  // The texture the video is drawn into; null before its first frame.
  virtual render::TexturePtr RenderTexture() const = 0;

  Event<> finished;
  Event<> readyToStart;
  Event<> thumbnailLoaded;

  static std::shared_ptr<WebVideoPlayer> MakeDefault(Engine& engine);
};

class ScriptedWebVideoPlayer final : public WebVideoPlayer {
 public:
  struct PlayCall {
    std::string url;
    bool loop = false;
  };

  void Play(std::string url, bool loop) override;
  void Stop() override;
  bool IsPlaying() const override { return playing_; }
  int VideoWidth() const override { return width_; }
  int VideoHeight() const override { return height_; }
  render::TexturePtr RenderTexture() const override { return texture_; }

  // The current video's first frame has arrived at that size: the render texture is made, then the
  // ready and thumbnail events run.
  void LoadThumbnail(int width, int height);
  // The current video has ended (a looping one never does by itself).
  void Finish() { finished.Invoke(); }

  static ScriptedWebVideoPlayer* Current();

  std::vector<PlayCall> plays;
  int stops = 0;

 private:
  bool playing_ = false;
  int width_ = 0;
  int height_ = 0;
  render::TexturePtr texture_;
};

}  // namespace engine::services
