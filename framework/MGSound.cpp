/*
 * Plays music and sound effects on audio sources set up in the scene. Awake gathers the sources
 * into channel lists and the clips into a table by name; the play methods look a clip up there and
 * do nothing when it is unknown. Music alternates between two sources with a cross-fade, while
 * effects move round their lists by a running index. Fades run over several frames as routines or
 * tweens, so they check again that their source still exists before touching it.
 */
#include "framework/MGSound.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNSound.h"

namespace {

using engine::audio::AudioSource;

// A missing object still gives a channel, just one without a source, so indices into the effect
// lists match the scene's lists. PlayOnChannel ignores such a channel.
MGSound::Channel Wrap(engine::SceneObject* obj) {
  auto channel = std::make_shared<EffectSource>();
  if (obj) channel->mySource = obj->GetComponent<AudioSource>();
  return channel;
}

void PlayOnChannel(EffectSource& channel, std::string_view name, const engine::audio::AudioClipPtr& clip, float volume,
           bool loop) {
  AudioSource* source = channel.mySource.get();
  if (!source) return;
  channel.myName = std::string(name);
  source->SetClip(clip);
  source->loop = loop;
  source->SetVolume(volume);
  source->SetPitch(1.0f);
  source->Play();
  channel.bPlayed = true;
}

// The stored value 1 means off; a missing preference reads as 0, so music is on by default.
bool MusicOff() { return LocalPrefsEx::getInt("BGM", 0) == 1; }

}  // namespace

void MGSound::Awake() {
  // A second manager destroys its object and leaves before it gathers sources or loads clips, so
  // the first one keeps its state.
  if (instance) {
    engine::Object::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::SceneObject::DontDestroyOnLoad(gameObject());
  for (const auto& obj : _bgmObj) {
    if (obj) _bgmSource.emplace_back(obj->GetComponent<AudioSource>());
  }
  for (const auto& obj : _effObj) _effSource.push_back(Wrap(obj.get()));
  for (const auto& obj : _effObjHero) _effSourceHero.push_back(Wrap(obj.get()));
  for (const auto& obj : _singleEffObjs) _singleEffs.push_back(Wrap(obj.get()));
  _effMaxNum = static_cast<int>(_effSource.size());
  _effMaxNumHero = static_cast<int>(_effSourceHero.size());
  _heroEff = Wrap(_heroEffObj.get());
  for (auto& clip : engine::audio::AudioClips::LoadAll(MNSound::kClipFolder)) {
    // try_emplace keeps the first clip when two share a name.
    _audioClipDic.try_emplace(clip->name, clip);
  }
}

engine::audio::AudioClipPtr MGSound::Clip(std::string_view name) const {
  auto it = _audioClipDic.find(name);
  return it == _audioClipDic.end() ? nullptr : it->second;
}

void MGSound::PlaySingleEff(std::string_view effName, float volume, bool loop) {
  if (LocalPrefsEx::getInt("SOUND", 0) == 1) return;
  engine::audio::AudioClipPtr clip = Clip(effName);
  if (!clip || _singleEffs.empty()) return;
  // Ends a fade begun by FadeOutSingleEff. If the new sound lands on the fading source, as it must
  // with one channel, the fade would pull it down to silence.
  engine::tween::Kill(this);
  _singleEffIdx = (_singleEffIdx + 1) % static_cast<int>(_singleEffs.size());
  _singleEff = _singleEffs[static_cast<size_t>(_singleEffIdx)];
  PlayOnChannel(*_singleEff, effName, clip, volume, loop);
}

void MGSound::BgmActive(bool active) {
  if (MusicOff()) return;
  for (const auto& s : _bgmSource) {
    if (s) s->SetVolume(active ? 1.0f : 0.0f);
  }
}

void MGSound::playBgm(std::string_view name, bool loop) {
  // The cross-fade needs two sources: one going out, one coming in.
  if (MusicOff() || _bgmSource.size() < 2) return;
  engine::audio::AudioClipPtr clip = Clip(name);
  if (!clip) return;
  engine::Ref<AudioSource> out = _bgmSource[static_cast<size_t>(_bgmIdx)];
  // _bgmIdx names the source in use; flipping it between 0 and 1 leaves the old track on the other
  // source to be faded.
  _bgmIdx = _bgmIdx == 0 ? 1 : 0;
  engine::Ref<AudioSource> in = _bgmSource[static_cast<size_t>(_bgmIdx)];
  if (!in) return;
  in->SetVolume(0.5f);
  in->SetClip(clip);
  in->loop = loop;
  in->Play();
  StartRoutine(CrossFade(in, out));
}

// The incoming volume grows by 1 per second, so from playBgm's 0.5 it is full after about half a
// second. When it stands at 0.75, the outgoing source is at (1 - 0.75) * 0.5 = 0.125.
engine::Routine MGSound::CrossFade(engine::Ref<AudioSource> in, engine::Ref<AudioSource> out) {
  float v = in ? in->volume() : 1.0f;
  while (v < 1.0f && in) {
    v += engine::Time::deltaTime();
    in->SetVolume(v);
    if (out) out->SetVolume((1.0f - v) * 0.5f);
    co_await engine::NextFrame{};
  }
}

void MGSound::stopBgm() {
  if (_bgmIdx < static_cast<int>(_bgmSource.size())) {
    if (AudioSource* s = _bgmSource[static_cast<size_t>(_bgmIdx)].get()) s->Stop();
  }
}

// Sets full volume or silence, not the volume a sound was started with.
void MGSound::EffActive(bool active) {
  const float v = active ? 1.0f : 0.0f;
  for (const auto* list : {&_effSource, &_effSourceHero}) {
    for (const auto& c : *list) {
      if (AudioSource* s = c->mySource.get()) s->SetVolume(v);
    }
  }
  if (_singleEff) {
    if (AudioSource* s = _singleEff->mySource.get()) s->SetVolume(v);
  }
}

// Serves both effect lists, each with its own index. A timed loop, meaning loopCheck with a
// loopTime other than -1, is handed to LoopFade and leaves the index in place. Other sounds play
// at once and advance it.
MGSound::Channel MGSound::PlayOn(std::vector<Channel>& list, int& idx, std::string_view name, float volume,
                                 bool loopCheck, float loopTime) {
  engine::audio::AudioClipPtr clip = Clip(name);
  if (!clip || list.empty()) return nullptr;
  const int count = static_cast<int>(list.size());
  idx %= count;
  if (loopCheck && loopTime != -1.0f) {
    Channel channel = list[static_cast<size_t>(idx)];
    StartRoutine(LoopFade(channel, clip, volume, loopTime));
    return channel;
  }
  AudioSource* current = list[static_cast<size_t>(idx)]->mySource.get();
  // Keeps a one-shot sound from cutting off a looping one. With four channels and a loop on 3, it
  // plays on 0 and the next index is 1.
  if (current && current->loop && !loopCheck) idx = (idx + 1) % count;
  Channel channel = list[static_cast<size_t>(idx)];
  PlayOnChannel(*channel, name, clip, volume, loopCheck);
  idx = (idx + 1) % count;
  return channel;
}

// Fades in, holds and fades out within about loopTime: for 5 s the step is 0.05 s, so ten steps
// take 0.5 s, the hold 4 s and the way down 0.5 s. The source is fetched again after each wait
// because it may be gone by then.
engine::Routine MGSound::LoopFade(Channel channel, engine::audio::AudioClipPtr clip, float volume, float loopTime) {
  PlayOnChannel(*channel, clip->name, clip, 0.0f, true);
  const float step = loopTime / 100.0f;
  for (int i = 0; i < 10; ++i) {
    if (AudioSource* s = channel->mySource.get()) s->SetVolume(s->volume() + volume / 10.0f);
    co_await engine::WaitForSeconds{step};
  }
  // Sets the exact volume, so rounding from the ten additions does not remain.
  if (AudioSource* s = channel->mySource.get()) s->SetVolume(volume);
  co_await engine::WaitForSeconds{loopTime * 0.8f};
  for (int i = 0; i < 10; ++i) {
    if (AudioSource* s = channel->mySource.get()) s->SetVolume(s->volume() - volume / 10.0f);
    co_await engine::WaitForSeconds{step};
  }
  if (AudioSource* s = channel->mySource.get()) s->Stop();
}

MGSound::Channel MGSound::playEff(std::string_view name, float volume, bool loopCheck, float loopTime) {
  return PlayOn(_effSource, _effIdx, name, volume, loopCheck, loopTime);
}

MGSound::Channel MGSound::playHeroAttackEff(std::string_view name, float volume, bool loopCheck, float loopTime) {
  return PlayOn(_effSourceHero, _effIdxHero, name, volume, loopCheck, loopTime);
}

void MGSound::PlayHeroSkillSound(std::string_view name, float volume, bool loop) {
  engine::audio::AudioClipPtr clip = Clip(name);
  if (clip && _heroEff) PlayOnChannel(*_heroEff, name, clip, volume, loop);
}

void MGSound::FadeOutSingleEff() {
  if (!_singleEff) return;
  AudioSource* s = _singleEff->mySource.get();
  if (!s) return;
  engine::Ref<AudioSource> source(s);
  // Lowers the volume to 0 in half a second. The lambdas hold a Ref, so a source destroyed
  // meanwhile is skipped, and the target lets PlaySingleEff end the tween.
  engine::tween::To<float>(
      [source] { return source ? source->volume() : 0.0f; },
      [source](float v) {
        if (source) source->SetVolume(v);
      },
      0.0f, 0.5f)
      .SetTarget(this);
}

// Mutes the channels without pausing them: the clips run on silently.
void MGSound::PauseSingleEff() {
  for (const auto& c : _singleEffs) {
    if (AudioSource* s = c->mySource.get()) s->SetVolume(0.0f);
  }
}

void MGSound::DestroyMe() { engine::Object::Destroy(gameObject()); }
