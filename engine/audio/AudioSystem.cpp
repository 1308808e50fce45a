/*
 * Keeps the clip registry and moves the enabled sources forward once per frame. Clips come from
 * the list file named in the settings, from list text or from single calls, and all of these go
 * through AddClip, which holds the rule that the first clip of a path wins. The static classes at
 * the end store nothing themselves: they forward to the AudioSystem of the current engine, so an
 * engine must be running when they are called.
 */
#include "engine/audio/AudioSystem.h"

#include <set>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/ListFile.h"

namespace engine::audio {

namespace {

// Returns a view into path, so it lives no longer than the path's text. A path without a slash is
// its own name, and one ending in a slash has an empty name.
std::string_view NameOf(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) {
  engine.AddHook(Phase::EndOfFrame, [this] { Advance(); }, kAdvanceOrder);
  std::string list = engine.settings().GetString("audio.clip_list");
  if (!list.empty()) {
    if (auto text = detail::ReadListFile(list)) LoadList(*text, list);
  }
}

AudioClipPtr AudioSystem::AddClip(std::string_view path, float length) {
  if (NameOf(path).empty()) {
    Debug::LogWarning("audio clip without a name refused: " + std::string(path));
    return nullptr;
  }
  if (auto it = byPath_.find(path); it != byPath_.end()) {
    Debug::LogWarning("duplicate audio clip kept first: " + std::string(path));
    // The caller gets the first clip, and the new length is ignored.
    return clips_[it->second];
  }
  auto clip = std::make_shared<AudioClip>();
  clip->path = std::string(path);
  clip->name = std::string(NameOf(path));
  // The comparison also turns a NaN length into 0.
  clip->length = length > 0.0f ? length : 0.0f;
  // The index is the clip's place in clips_, so this must run before the push_back. Clips are not
  // removed or reordered, which keeps the stored indexes valid.
  byPath_.emplace(clip->path, clips_.size());
  clips_.push_back(clip);
  return clip;
}

AudioClipPtr AudioSystem::FindClip(std::string_view path) const {
  auto it = byPath_.find(path);
  return it == byPath_.end() ? nullptr : clips_[it->second];
}

std::vector<AudioClipPtr> AudioSystem::ClipsUnder(std::string_view folder) const {
  std::vector<AudioClipPtr> out;
  std::set<std::string, std::less<>> names;
  for (const auto& c : clips_) {
    // The folder is a plain text prefix, so "RealSound/" also takes in clips of its subfolders.
    if (c->path.compare(0, folder.size(), folder) != 0) continue;
    // Names are unique within one result, not across the registry; list order decides which clip
    // keeps the name.
    if (!names.insert(c->name).second) {
      Debug::LogWarning("audio clip name taken twice under " + std::string(folder) + ", kept first: " + c->path);
      continue;
    }
    out.push_back(c);
  }
  return out;
}

int AudioSystem::LoadList(std::string_view text, std::string_view origin) {
  int taken = 0;
  detail::ForEachListLine(text, [&](int lineNo, const std::vector<std::string_view>& f) {
    // value_or keeps gcc's optimiser from a false maybe-uninitialized on the optional.
    const float length = f.size() == 3 ? detail::ParseListFloat(f[2]).value_or(-1.0f) : -1.0f;
    // A wrong field count or an unreadable number has become -1 by now; the negated test refuses
    // that, negative lengths and NaN, but lets 0 through.
    if (f[0] != "clip" || !(length >= 0.0f)) {
      Debug::LogWarning(std::string(origin) + ":" + std::to_string(lineNo) + ": malformed entry skipped");
      return;
    }
    // A duplicate path still counts, since AddClip returns the existing clip for it.
    if (AddClip(f[1], length)) ++taken;
  });
  return taken;
}

void AudioSystem::Advance() {
  // A paused listener freezes the clips and one-shots of all sources where they are.
  if (listenerPaused) return;
  float dt = Time::unscaledDeltaTime();
  sources.ForEach([dt](AudioSource& s) { s.Advance(dt); });
}

// The static faces.

AudioClipPtr AudioClips::Add(std::string_view path, float length) {
  return AudioSystem::Require().AddClip(path, length);
}
AudioClipPtr AudioClips::Load(std::string_view path) { return AudioSystem::Require().FindClip(path); }
std::vector<AudioClipPtr> AudioClips::LoadAll(std::string_view folder) {
  return AudioSystem::Require().ClipsUnder(folder);
}
// The result tells whether the file could be read; malformed lines are logged and do not make it
// false.
bool AudioClips::LoadListFile(const std::string& path) {
  auto text = detail::ReadListFile(path);
  if (!text) return false;
  AudioSystem::Require().LoadList(*text, path);
  return true;
}
int AudioClips::LoadList(std::string_view text, std::string_view origin) {
  return AudioSystem::Require().LoadList(text, origin);
}

AudioSink& AudioSink::Current() { return AudioSystem::Require().sink; }

int AudioSink::Count(std::string_view clip, AudioEvent::Kind kind) const {
  int n = 0;
  for (const auto& e : events_) n += e.clip == clip && e.kind == kind;
  return n;
}

const AudioEvent* AudioSink::Last(std::string_view clip) const {
  // Searches from the newest event back. The result points into events_ and is not a copy.
  for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
    if (it->clip == clip) return &*it;
  }
  return nullptr;
}

float AudioListener::volume() { return AudioSystem::Require().listenerVolume; }
void AudioListener::SetVolume(float v) { AudioSystem::Require().listenerVolume = Mathf::Clamp01(v); }
bool AudioListener::pause() { return AudioSystem::Require().listenerPaused; }
void AudioListener::SetPause(bool paused) { AudioSystem::Require().listenerPaused = paused; }

}  // namespace engine::audio
