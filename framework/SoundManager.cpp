/*
 * Plays music and effects through two audio sources created under the manager's own object: a
 * looping one for music and one that plays effects as one-shots. Volumes go from the preferences
 * into the category map, and the setters derive from them the on/off flags that the play methods
 * test before loading a clip. The source references are checked for null before use, so a call
 * made before Awake reaches no source.
 */
#include "framework/SoundManager.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "framework/MNSound.h"
#include "framework/Preference.h"

namespace {

constexpr float kSilencedVolume = 0.2f;

engine::audio::AudioClipPtr Clip(std::string_view id) {
  engine::audio::AudioClipPtr clip = engine::audio::AudioClips::Load(std::string(MNSound::kClipFolder) + std::string(id));
  if (!clip) Debug::LogError("SoundManager: no clip " + std::string(id));
  return clip;
}

engine::audio::AudioSource* MakeSource(engine::SceneObject* parent, const char* name, bool loop) {
  auto* source = engine::SceneObject::Create(name, parent)->AddComponent<engine::audio::AudioSource>();
  source->playOnAwake = false;
  source->loop = loop;
  return source;
}

}  // namespace

void SoundManager::Awake() {
  SceneObjectSingleton::Awake();
  bgm_ = MakeSource(gameObject(), "BGM", true);
  sfx_ = MakeSource(gameObject(), "FX", false);
  // Comes last because the music volume is pushed to the source, which must exist by then.
  UpdateOption();
}

void SoundManager::UpdateOption() {
  SetBGMVolumn(Preference::LoadPreference(Pref::BGM_V, 1.0f));
  SetSFXVolumn(Preference::LoadPreference(Pref::SFX_V, 1.0f));
}

void SoundManager::SetBGMVolumn(float volume) {
  categories_["BGM"] = volume;
  // Volume 0 blocks later PlayBGM calls, but music that is already playing is not stopped here,
  // only set to volume 0.
  playingBgm_ = volume > 0.0f;
  if (auto* s = bgm_.get()) s->SetVolume(volume);
}

void SoundManager::SetSFXVolumn(float volume) {
  // Nothing is pushed to the source: the volume is passed along with each one-shot, so a change
  // counts from the next effect on.
  for (const char* category : {"FX", "FX_CARD", "FX_INGAME"}) categories_[category] = volume;
  playingSfx_ = volume > 0.0f;
}

float SoundManager::CategoryVolume(std::string_view category) const {
  auto it = categories_.find(category);
  return it == categories_.end() ? 0.0f : it->second;
}

void SoundManager::PlayBGM(std::string_view id) {
  engine::audio::AudioSource* s = bgm_.get();
  if (!s || !playingBgm_ || (currentBgm_ == id && s->isPlaying())) return;
  engine::audio::AudioClipPtr clip = Clip(id);
  // The clip is loaded before the old one is stopped, so a missing clip leaves the current music
  // and currentBgm_ as they were.
  if (!clip) return;
  s->Stop();
  s->SetClip(std::move(clip));
  s->SetVolume(CategoryVolume("BGM"));
  s->Play();
  currentBgm_ = std::string(id);
}

void SoundManager::PlayEffect(std::string_view id, float volume) {
  engine::audio::AudioSource* s = sfx_.get();
  if (!s || !playingSfx_) return;
  if (engine::audio::AudioClipPtr clip = Clip(id)) s->PlayOneShot(std::move(clip), volume);
}

void SoundManager::PlaySFX(std::string_view id) { PlayEffect(id, silenced_ ? kSilencedVolume : CategoryVolume("FX")); }
void SoundManager::PlaySFXWithoutSilence(std::string_view id) { PlayEffect(id, CategoryVolume("FX")); }

void SoundManager::StopSFX() {
  if (auto* s = sfx_.get()) s->Stop();
}

void SoundManager::StopBGM() {
  if (auto* s = bgm_.get()) s->Stop();
  currentBgm_.clear();
}

void SoundManager::Silence(bool silence) { silenced_ = silence; }

void SoundManager::PauseBGM() {
  if (auto* s = bgm_.get()) s->Pause();
}

void SoundManager::UnPauseBGM() {
  if (auto* s = bgm_.get()) s->UnPause();
}

// The game's only button sound serves both.
void SoundManager::PlayButtonClick() { PlaySFX("click"); }
void SoundManager::PlayCancel() { PlaySFX("click"); }
