#pragma once
// The clips of the current engine by resource path, filled from a content list or by tests.
//
// List lines (see engine/render/ListFile.h):  clip <path> <length-seconds>
// e.g. "clip RealSound/click 0.25". Within one folder a name is taken once: a second clip of the
// same name keeps the first (logged). The setting "audio.clip_list" names a list loaded when the
// audio system is first used.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

class AudioClips {
 public:
  // The kept clip (the first one when the path's name is taken); null for an empty name.
  static AudioClipPtr Add(std::string_view path, float length);
  // By full path; null when missing.
  static AudioClipPtr Load(std::string_view path);
  // Every clip under the folder ("RealSound/", subfolders included) in list order. Names are
  // unique in the answer: a later clip of a name already given is left out (logged).
  static std::vector<AudioClipPtr> LoadAll(std::string_view folder);

  static bool LoadListFile(const std::string& path);
  static int LoadList(std::string_view text, std::string_view origin = "clip list");
};

}  // namespace engine::audio
