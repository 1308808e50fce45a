#pragma once
// An audio clip: its name (the last segment of its path), its resource path and its length.
// No samples are kept.
#include <memory>
#include <string>

namespace engine::audio {

struct AudioClip {
  std::string name;
  std::string path;     // "RealSound/click"
  float length = 0.0f;  // seconds
  int frequency = 44100;
  int channels = 2;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine::audio
