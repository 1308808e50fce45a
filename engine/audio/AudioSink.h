#pragma once
// What the audio system would have sounded: every play, one-shot and stop, in order. Tests read
// it; nothing is sent to a device.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine::audio {

class AudioSource;

struct AudioEvent {
  enum class Kind { Play, OneShot, Stop };
  Kind kind = Kind::Play;
  std::string clip;  // clip name
  Ref<AudioSource> source;
  std::string sourcePath;  // the source's object path when it sounded
  float sourceVolume = 0.0f;
  float volumeScale = 1.0f;
  // Source volume x scale x listener volume; 0 while muted.
  float effectiveVolume = 0.0f;
  float pitch = 1.0f;
  bool loop = false;
  double time = 0.0;  // real seconds since start-up
};

class AudioSink {
 public:
  // The sink of the current engine.
  static AudioSink& Current();

  const std::vector<AudioEvent>& events() const { return events_; }
  void Clear() { events_.clear(); }
  void Record(AudioEvent e) { events_.push_back(std::move(e)); }
  int Count(std::string_view clip, AudioEvent::Kind kind) const;
  // The last event of the clip, or null.
  const AudioEvent* Last(std::string_view clip) const;

 private:
  std::vector<AudioEvent> events_;
};

}  // namespace engine::audio
