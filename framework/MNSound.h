#pragma once
// All game sounds: effects by clip name on one effect source, and three continuously playing music
// sources (main stages, boss maps, the cow room) of which one at a time is audible. Volumes are the
// plain preferences "BGM" and "EFF" (0..100, default 100); everything is silent while the power-saving
// screen is shown. Reached through MNSound::ins.
//
// The four sources and their clips are scene values: set them while the object is still inactive (the
// creation step loads the clips and applies the settings).
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::audio {
class AudioSource;
}

class MNSound : public engine::Component {
 public:
  static constexpr std::string_view kClipFolder = "RealSound/";

  // The live instance, set at creation.
  static inline engine::Ref<MNSound> ins;

  engine::Ref<engine::audio::AudioSource> _cloneAudio;    // effects; one-shots play on it
  engine::Ref<engine::audio::AudioSource> _cloneBGM;      // main stages and every other stage type
  engine::Ref<engine::audio::AudioSource> _cloneBossBGM;  // boss maps
  engine::Ref<engine::audio::AudioSource> _cloneCowBGM;   // the cow room
  // Every clip under "RealSound/" by its name (the first of a name kept).
  std::map<std::string, engine::audio::AudioClipPtr, std::less<>> _audioClipDic;

  // Plays the clip once over whatever the effect source plays, at volume scale `volume` on top of the
  // source's "EFF"/100. Nothing while "EFF" is 0 or the power-saving screen is shown; an unknown name
  // plays nothing (logged).
  void PlaySound(std::string_view fileName, float volume);
  // Make the main, boss or cow-room music audible and the other two silent.
  void PlaBgmInGame();
  void PlayBgmBoss();
  void PlaBgmCow();
  // Re-applies the settings: the cow music in the cow room, else the main music; the effect volume; all
  // silent during power saving.
  void RefreshSoundCheck();
  // Puts the clip on the main music source and restarts it.
  void PlayBgm(std::string_view fileName);

 protected:
  void Awake() override;

 private:
  engine::audio::AudioClipPtr FindClip(std::string_view fileName) const;
  // The given music source gets "BGM"/100, the other two 0; during power saving all four are silent.
  void SwitchMusic(engine::audio::AudioSource* audible);
  void SilenceAll();
};
