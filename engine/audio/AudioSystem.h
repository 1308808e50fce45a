#pragma once
// Per-engine audio state: the clip registry, the enabled sources (advanced at the end of every
// frame, EndOfFrame order 1000), the listener and the recording sink.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSink.h"
#include "engine/core/Engine.h"
#include "engine/render/LiveList.h"

namespace engine::audio {

class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  static constexpr int kAdvanceOrder = 1000;

  explicit AudioSystem(Engine& engine);
  static AudioSystem& Require() { return Engine::Require().System<AudioSystem>(); }
  static AudioSystem* Find() {
    Engine* e = Engine::Current();
    return e ? e->FindSystem<AudioSystem>() : nullptr;
  }

  AudioClipPtr AddClip(std::string_view path, float length);
  AudioClipPtr FindClip(std::string_view path) const;
  std::vector<AudioClipPtr> ClipsUnder(std::string_view folder) const;
  int LoadList(std::string_view text, std::string_view origin);

  detail::LiveList<AudioSource> sources;
  AudioSink sink;
  float listenerVolume = 1.0f;
  bool listenerPaused = false;

 private:
  void Advance();
  std::vector<AudioClipPtr> clips_;  // list order
  std::map<std::string, size_t, std::less<>> byPath_;
};

}  // namespace engine::audio
