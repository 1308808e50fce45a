/*
 * Plays effects by clip name and mixes the music by volume alone: switching tracks sets one source
 * to the preference and the others to 0 without stopping them. Awake() builds the clip table that
 * the play methods search. The power-saving check comes last in each volume change, so it
 * overrides whatever was set before.
 */
#include "framework/MNSound.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "flow/MNGame.h"
#include "flow/MNTimer.h"
#include "framework/LocalPrefsEx.h"

namespace {

using engine::audio::AudioSource;

float BgmVolume() { return static_cast<float>(LocalPrefsEx::getInt("BGM", 100)) / 100.0f; }
float EffVolume() { return static_cast<float>(LocalPrefsEx::getInt("EFF", 100)) / 100.0f; }

// A missing timer or screen counts as not shown.
bool SafeModeShown() {
  MNTimer* timer = MNTimer::ins.get();
  engine::SceneObject* screen = timer ? timer->_goSafeModeCvs.get() : nullptr;
  return screen && screen->activeInHierarchy();
}

// Sources the scene left unset are skipped.
void SetVolume(AudioSource* source, float volume) {
  if (source) source->SetVolume(volume);
}

}  // namespace

void MNSound::Awake() {
  ins = this;
  _audioClipDic.clear();
  // The clip registry already keeps the first clip of a name (and logs the others).
  for (auto& clip : engine::audio::AudioClips::LoadAll(kClipFolder)) _audioClipDic.try_emplace(clip->name, clip);
  RefreshSoundCheck();
}

engine::audio::AudioClipPtr MNSound::FindClip(std::string_view fileName) const {
  auto it = _audioClipDic.find(fileName);
  if (it != _audioClipDic.end()) return it->second;
  Debug::LogError("MNSound: no clip " + std::string(fileName) + " under " + std::string(kClipFolder));
  return nullptr;
}

// The boss source gets 0 here, so a refresh on a boss map returns to the main music until
// PlayBgmBoss() is called again.
void MNSound::RefreshSoundCheck() {
  const float bgm = BgmVolume();
  MNGame* game = MNGame::ins.get();
  const bool cowRoom = game && game->_stageType == eStageType::CowStage;
  SetVolume(_cloneBGM.get(), cowRoom ? 0.0f : bgm);
  SetVolume(_cloneBossBGM.get(), 0.0f);
  SetVolume(_cloneCowBGM.get(), cowRoom ? bgm : 0.0f);
  SetVolume(_cloneAudio.get(), EffVolume());
  if (SafeModeShown()) SilenceAll();
}

void MNSound::SilenceAll() {
  for (AudioSource* s : {_cloneAudio.get(), _cloneBGM.get(), _cloneBossBGM.get(), _cloneCowBGM.get()}) {
    SetVolume(s, 0.0f);
  }
}

// Leaves the effect volume alone except in power saving; after that only RefreshSoundCheck()
// brings it back.
void MNSound::SwitchMusic(AudioSource* audible) {
  const float bgm = BgmVolume();
  for (AudioSource* s : {_cloneBGM.get(), _cloneBossBGM.get(), _cloneCowBGM.get()}) {
    SetVolume(s, s == audible ? bgm : 0.0f);
  }
  if (SafeModeShown()) SilenceAll();
}

void MNSound::PlaBgmInGame() { SwitchMusic(_cloneBGM.get()); }
void MNSound::PlayBgmBoss() { SwitchMusic(_cloneBossBGM.get()); }
void MNSound::PlaBgmCow() { SwitchMusic(_cloneCowBGM.get()); }

void MNSound::PlaySound(std::string_view fileName, float volume) {
  // Reads the preference directly, so 0 mutes new effects at once, while other values reach the
  // source only through RefreshSoundCheck().
  if (LocalPrefsEx::getInt("EFF", 100) == 0 || SafeModeShown()) return;
  engine::audio::AudioClipPtr clip = FindClip(fileName);
  AudioSource* source = _cloneAudio.get();
  if (!clip || !source) return;
  source->PlayOneShot(std::move(clip), volume);
}

void MNSound::PlayBgm(std::string_view fileName) {
  // Looked up first, so an unknown name leaves the current music untouched. The volume is not
  // changed either: in the cow room the new clip stays silent.
  engine::audio::AudioClipPtr clip = FindClip(fileName);
  AudioSource* source = _cloneBGM.get();
  if (!clip || !source) return;
  source->SetClip(std::move(clip));
  source->Play();
  engine::SceneObject* obj = source->gameObject();
  obj->SetActive(false);
  obj->SetActive(true);
}
