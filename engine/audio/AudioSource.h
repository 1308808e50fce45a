#pragma once
// An audio source. Playback advances by the real (unscaled) frame time, times |pitch|, at the end
// of each frame, from the frame after it started; the time scale does not slow it. A clip that
// does not loop stops after its length. One-shots play over the source's clip and do not change
// isPlaying(). Disabling the source stops it; with playOnAwake it plays its clip when enabled.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSink.h"
#include "engine/core/Component.h"

namespace engine::audio {

class AudioSource : public Component {
 public:
  const AudioClipPtr& clip() const { return clip_; }
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void SetVolume(float v);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float p);  // clamped to -3..3
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;

  // Restarts the clip from the start (logged and ignored when the source is not active and enabled).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // volumeScale multiplies the source volume for this sound only.
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

  bool isPlaying() const { return playing_ && !paused_; }
  float time() const { return time_; }
  void SetTime(float t);
  int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }
  // The volume a listener would hear the clip at now.
  float effectiveVolume() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  friend class AudioSystem;
  void Advance(float realDt);
  void RecordEvent(AudioEvent::Kind kind, const AudioClip& clip, float scale);

  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool playing_ = false;
  bool paused_ = false;
  bool startedThisFrame_ = false;
  float time_ = 0.0f;
  struct OneShot {
    float remaining;
    bool startedThisFrame;
  };
  std::vector<OneShot> oneShots_;
};

}  // namespace engine::audio
