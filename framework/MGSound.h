#pragma once
// The older sound player, kept across scene loads: music with a cross-fade, rotating effect channels, a
// hero channel and single-effect channels. The game reaches it only for the press sound of one button
// kind (PlaySingleEff); the rest is offered.
//
// The objects are scene values: set them while the object is still inactive. A second MGSound destroys
// its object at creation.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/EffectSource.h"

namespace engine {
class Routine;
class SceneObject;
}  // namespace engine

class MGSound : public engine::Component {
 public:
  using Channel = std::shared_ptr<EffectSource>;
  using Objects = std::vector<engine::Ref<engine::SceneObject>>;

  static inline engine::Ref<MGSound> instance;

  Objects _bgmObj, _effObj, _effObjHero, _singleEffObjs;
  engine::Ref<engine::SceneObject> _singleEffObj, _heroEffObj;

  std::map<std::string, engine::audio::AudioClipPtr, std::less<>> _audioClipDic;
  std::vector<engine::Ref<engine::audio::AudioSource>> _bgmSource;
  std::vector<Channel> _effSource, _effSourceHero, _singleEffs;
  Channel _singleEff;  // null until PlaySingleEff picks one
  Channel _heroEff;
  int _bgmIdx = 0, _effIdx = 0, _effIdxHero = 0, _singleEffIdx = 0;
  int _effMaxNum = 0, _effMaxNumHero = 0;

  // Plays the clip on the next single-effect channel (wrapping; the first call uses the second one when
  // there are several), at that volume, pitch 1. Nothing while the plain preference "SOUND" is 1 or for
  // a name that is no clip; "EFF" is not looked at.
  void PlaySingleEff(std::string_view effName, float volume, bool loop);

  // Music: nothing while the plain preference "BGM" is 1.
  void BgmActive(bool active);
  // Cross-fades to the clip on the other of the first two music sources.
  void playBgm(std::string_view name, bool loop);
  void stopBgm();
  // Every effect channel and the single channel to volume 1 or 0.
  void EffActive(bool active);
  // On the current effect (or hero-effect) channel, skipping a looping one for a sound that does not
  // loop, then the next channel; with loopCheck and a loopTime other than -1 the clip loops with a fade
  // in, a hold and a fade out over loopTime seconds instead. Null for a name that is no clip.
  Channel playEff(std::string_view name, float volume, bool loopCheck, float loopTime);
  Channel playHeroAttackEff(std::string_view name, float volume, bool loopCheck, float loopTime);
  void PlayHeroSkillSound(std::string_view name, float volume, bool loop);
  // The current single channel to 0 in 0.5 s.
  void FadeOutSingleEff();
  // Every single channel silent.
  void PauseSingleEff();
  void DestroyMe();
  void init() {}

 protected:
  void Awake() override;

 private:
  engine::audio::AudioClipPtr Clip(std::string_view name) const;
  Channel PlayOn(std::vector<Channel>& list, int& idx, std::string_view name, float volume, bool loopCheck,
                 float loopTime);
  engine::Routine LoopFade(Channel channel, engine::audio::AudioClipPtr clip, float volume, float loopTime);
  engine::Routine CrossFade(engine::Ref<engine::audio::AudioSource> in, engine::Ref<engine::audio::AudioSource> out);
};
