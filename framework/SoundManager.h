#pragma once
// A sound facade grouping sounds in the categories "BGM", "FX", "FX_CARD" and "FX_INGAME", with volumes
// from the float preferences BGM_V and SFX_V (default 1). Sound ids are clip names under "RealSound/".
// Offered; the game plays its sounds through MNSound.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "framework/SceneObjectSingleton.h"

namespace engine::audio {
class AudioSource;
}

class SoundManager : public SceneObjectSingleton<SoundManager> {
 public:
  // Nothing while music is off or the same id already plays; the current music stops first.
  void PlayBGM(std::string_view id);
  // Nothing while effects are off; at volume 0.2 while silenced.
  void PlaySFX(std::string_view id);
  // At the effect volume even while silenced.
  void PlaySFXWithoutSilence(std::string_view id);
  void StopSFX();
  void StopBGM();
  void Silence(bool silence);
  void PauseBGM();
  void UnPauseBGM();
  // Reads BGM_V and SFX_V again and applies them.
  void UpdateOption();
  void PlayButtonClick();
  void PlayCancel();
  void SetBGMVolumn(float volume);
  void SetSFXVolumn(float volume);

  // Music and effects count as on while their volume is above 0.
  bool PlayingBGM() const { return playingBgm_; }
  bool PlayingSFX() const { return playingSfx_; }
  // 0 for an unknown category.
  float CategoryVolume(std::string_view category) const;

 protected:
  void Awake() override;

 private:
  void PlayEffect(std::string_view id, float volume);

  std::map<std::string, float, std::less<>> categories_;
  engine::Ref<engine::audio::AudioSource> bgm_;
  engine::Ref<engine::audio::AudioSource> sfx_;
  std::string currentBgm_;
  bool silenced_ = false;
  bool playingBgm_ = true;
  bool playingSfx_ = true;
};
