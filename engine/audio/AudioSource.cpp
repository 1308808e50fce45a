/*
 * Models playback without producing sound: a source keeps a position for its main clip and a
 * remaining time for each one-shot, and notes plays, one-shots and stops in the audio system's
 * sink. Advance moves both kinds on by real time. OnEnable registers the source with the system
 * and OnDisable takes it out.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine::audio {

void AudioSource::SetVolume(float v) { volume_ = Mathf::Clamp01(v); }
void AudioSource::SetPitch(float p) { pitch_ = Mathf::Clamp(p, -3.0f, 3.0f); }

// Without a clip the length is 0, so the position becomes 0.
void AudioSource::SetTime(float t) {
  float len = clip_ ? clip_->length : 0.0f;
  time_ = Mathf::Clamp(t, 0.0f, len);
}

float AudioSource::effectiveVolume() const {
  if (mute) return 0.0f;
  AudioSystem* sys = AudioSystem::Find();
  return volume_ * (sys ? sys->listenerVolume : 1.0f);
}

void AudioSource::RecordEvent(AudioEvent::Kind kind, const AudioClip& clip, float scale) {
  AudioEvent e;
  e.kind = kind;
  e.clip = clip.name;
  e.source = Ref<AudioSource>(this);
  e.sourcePath = gameObject() ? gameObject()->Path() : std::string();
  e.sourceVolume = volume_;
  e.volumeScale = scale;
  // With volume 0.5, listener volume 0.5 and scale 0.8 this gives 0.2.
  e.effectiveVolume = kind == AudioEvent::Kind::Stop ? 0.0f : effectiveVolume() * scale;
  e.pitch = pitch_;
  e.loop = loop;
  e.time = Time::realtimeSinceStartup();
  AudioSystem::Require().sink.Record(std::move(e));
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("AudioSource: cannot play a disabled source: " + name());
    return;
  }
  if (!clip_) return;
  playing_ = true;
  paused_ = false;
  // Makes the next Advance leave the position at 0, so the clip does not lose the time of a frame
  // it began in.
  startedThisFrame_ = true;
  time_ = 0.0f;
  RecordEvent(AudioEvent::Kind::Play, *clip_, 1.0f);
}

void AudioSource::Stop() {
  // Has to come before `playing_` is cleared. One-shots are dropped below without an event of
  // their own.
  if (playing_ && clip_) RecordEvent(AudioEvent::Kind::Stop, *clip_, 1.0f);
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // One-shots keep running, because Advance handles them before it looks at `paused_`.
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning("AudioSource: PlayOneShot without a clip: " + name());
    return;
  }
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("AudioSource: cannot play a disabled source: " + name());
    return;
  }
  oneShots_.push_back({clip->length, true});
  RecordEvent(AudioEvent::Kind::OneShot, *clip, volumeScale);
}

void AudioSource::Advance(float realDt) {
  // A negative pitch also moves forward: at -2, a frame of 0.1 s advances 0.2 s.
  float step = realDt * std::fabs(pitch_);
  for (auto& s : oneShots_) {
    if (s.startedThisFrame) {
      s.startedThisFrame = false;
    } else {
      s.remaining -= step;
    }
  }
  std::erase_if(oneShots_, [](const OneShot& s) { return !s.startedThisFrame && s.remaining <= 0.0f; });
  if (!playing_ || paused_ || !clip_) return;
  if (startedThisFrame_) {
    startedThisFrame_ = false;
    return;
  }
  time_ += step;
  float len = clip_->length;
  if (time_ < len) return;
  if (loop) {
    // Keeps the overshoot: at length 0.5, a position of 1.2 becomes 0.2. A zero length is handled
    // apart because fmod by 0 gives NaN.
    time_ = len > 0.0f ? std::fmod(time_, len) : 0.0f;
  } else {
    // Reaching the end by itself records no Stop event.
    playing_ = false;
    time_ = 0.0f;
  }
}

void AudioSource::OnEnable() {
  AudioSystem::Require().sources.Add(this);
  // Runs on every enable, not just the first.
  if (playOnAwake && clip_) Play();
}

// Resets playback silently, with no Stop event in the sink.
void AudioSource::OnDisable() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  oneShots_.clear();
  if (AudioSystem* sys = AudioSystem::Find()) sys->sources.Remove(this);
}

}  // namespace engine::audio
