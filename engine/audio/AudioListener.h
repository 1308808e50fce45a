#pragma once
// The listener of the current engine: a master volume and a pause of every source.
namespace engine::audio {

class AudioListener {
 public:
  static float volume();
  static void SetVolume(float v);  // clamped to 0..1
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace engine::audio
