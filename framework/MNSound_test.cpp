/*
 * Checks the sound players against the engine's audio sink, which records what was played, on
 * which source and at which volumes. The fixture loads the clip list and a hidden power-saving
 * screen first; each test then builds its player on an inactive object and switches it on, so that
 * creation sees the finished set-up. Preferences are changed directly, and a refresh carries them
 * to the sources.
 */
#include "framework/MNSound.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSink.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "flow/MNGame.h"
#include "flow/MNTimer.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MGSound.h"
#include "testing/GameTest.h"

namespace {

using engine::SceneObject;
using engine::audio::AudioEvent;
using engine::audio::AudioSource;

const std::string kContent = std::string(KELVARIS_SOURCE_DIR) + "/content";

// An empty clip name makes a bare effect source that does not start by itself; any other name
// gives a source that starts when its object becomes active.
AudioSource* MakeSource(SceneObject* parent, const std::string& name, const std::string& clip, bool loop) {
  auto* s = SceneObject::Create(name, parent)->AddComponent<AudioSource>();
  if (!clip.empty()) s->SetClip(engine::audio::AudioClips::Load("RealSound/" + clip));
  s->loop = loop;
  s->playOnAwake = !clip.empty();
  return s;
}

class MNSoundTest : public kelvaris::testing::GameTest {
 protected:
  MNSoundTest() {
    // Must come before MakeSound(), since the player copies the registered clips into its table
    // when it wakes.
    EXPECT_TRUE(engine::audio::AudioClips::LoadListFile(kContent + "/sounds.list"));
    safeMode = SceneObject::Create("SafeModeCvs");
    safeMode->SetActive(false);
    SceneObject::Create("MNTimer")->AddComponent<MNTimer>()->_goSafeModeCvs = safeMode;
  }

  // The object stays inactive until all four sources are assigned, because waking applies the
  // volumes to them.
  MNSound* MakeSound() {
    SceneObject* obj = SceneObject::Create("MNSound");
    obj->SetActive(false);
    sound = obj->AddComponent<MNSound>();
    sound->_cloneAudio = MakeSource(obj, "Eff", "", false);
    sound->_cloneBGM = MakeSource(obj, "Bgm", "bgm_ingame", true);
    sound->_cloneBossBGM = MakeSource(obj, "BossBgm", "bgm_boss", true);
    sound->_cloneCowBGM = MakeSource(obj, "CowBgm", "bgm_cow", true);
    obj->SetActive(true);
    return sound;
  }

  // Effect, main, boss and cow volumes.
  std::vector<float> Volumes() const {
    return {sound->_cloneAudio->volume(), sound->_cloneBGM->volume(), sound->_cloneBossBGM->volume(),
            sound->_cloneCowBGM->volume()};
  }
  static const engine::audio::AudioSink& Sink() { return engine::audio::AudioSink::Current(); }

  SceneObject* safeMode = nullptr;
  MNSound* sound = nullptr;
};

TEST_F(MNSoundTest, EffectsFollowEffAndTheClipTable) {
  engine::LogCapture log;
  // Added after the list was loaded and before the player wakes, so the table has to choose
  // between two clips named "click"; the path check shows that the earlier one stays.
  engine::audio::AudioClips::Add("RealSound/Old/click", 0.3f);  // a second clip of a taken name
  MakeSound();
  ASSERT_EQ(MNSound::ins.get(), sound);
  EXPECT_EQ(sound->_audioClipDic.at("click")->path, "RealSound/click");
  EXPECT_TRUE(log.Contains("kept first: RealSound/Old/click"));
  for (const char* name : {"kv_sfx_ingame_boss_appear", "kv_sfx_ingame_item_drop", "kw_sfx_levelup", "gemMerge",
                           "HeroAttack", "hero_hit_2", "kv_sfx_common_coin_get"}) {
    EXPECT_TRUE(sound->_audioClipDic.count(name)) << name;
  }

  sound->PlaySound("click", 1.5f);
  const AudioEvent* e = Sink().Last("click");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->kind, AudioEvent::Kind::OneShot);
  EXPECT_EQ(e->source.get(), sound->_cloneAudio.get());
  // Source volume and call volume are recorded apart: the preference sets the first, the argument
  // the second, which may exceed 1.
  EXPECT_FLOAT_EQ(e->sourceVolume, 1.0f);
  EXPECT_FLOAT_EQ(e->volumeScale, 1.5f);

  // 50 / 100 gives a source volume of 0.5, while the scale of 2.0 passes through unchanged.
  LocalPrefsEx::setInt("EFF", 50);
  sound->RefreshSoundCheck();
  sound->PlaySound("kw_sfx_levelup", 2.0f);
  e = Sink().Last("kw_sfx_levelup");
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(e->sourceVolume, 0.5f);
  EXPECT_FLOAT_EQ(e->volumeScale, 2.0f);

  LocalPrefsEx::setInt("EFF", 0);
  sound->RefreshSoundCheck();
  // An unchanged event count shows that the effect was dropped, not played at volume 0.
  const size_t before = Sink().events().size();
  sound->PlaySound("click", 1.0f);
  EXPECT_EQ(Sink().events().size(), before);

  // Effects are switched on again so that the unknown name is the only reason for silence. No
  // refresh is needed, as PlaySound() reads the preference itself.
  LocalPrefsEx::setInt("EFF", 100);
  sound->PlaySound("no_such_clip", 1.0f);
  EXPECT_EQ(Sink().events().size(), before);
  EXPECT_TRUE(log.Contains("no clip no_such_clip"));
}

TEST_F(MNSoundTest, OneMusicTrackAudibleByStageAndSlider) {
  LocalPrefsEx::setInt("BGM", 80);
  MakeSound();
  // 80 / 100 = 0.8 for the main music; the effect volume has its own preference, still at its
  // default of 100.
  EXPECT_EQ(Volumes(), (std::vector<float>{1.0f, 0.8f, 0.0f, 0.0f}));
  EXPECT_TRUE(sound->_cloneBossBGM->isPlaying());  // every track keeps playing, silent or not

  sound->PlayBgmBoss();
  EXPECT_EQ(Volumes(), (std::vector<float>{1.0f, 0.0f, 0.8f, 0.0f}));
  // The slider moved during a boss map: the main music comes back at the new volume.
  LocalPrefsEx::setInt("BGM", 40);
  sound->RefreshSoundCheck();
  EXPECT_EQ(Volumes(), (std::vector<float>{1.0f, 0.4f, 0.0f, 0.0f}));

  // From a boss map straight into the cow room; a refresh there keeps the cow music.
  sound->PlayBgmBoss();
  // Until here there was no stage controller, which counts as not being in the cow room.
  MNGame* game = SceneObject::Create("MNGame")->AddComponent<MNGame>();
  game->_stageType = eStageType::CowStage;
  sound->PlaBgmCow();
  EXPECT_EQ(Volumes(), (std::vector<float>{1.0f, 0.0f, 0.0f, 0.4f}));
  sound->RefreshSoundCheck();
  EXPECT_EQ(Volumes(), (std::vector<float>{1.0f, 0.0f, 0.0f, 0.4f}));

  game->_stageType = eStageType::None;
  // Leaving the room takes this call or a refresh; changing the stage type alone does not touch
  // the volumes.
  sound->PlaBgmInGame();
  EXPECT_EQ(Volumes(), (std::vector<float>{1.0f, 0.4f, 0.0f, 0.0f}));
}

// While the screen is shown, no music switch may make a source audible again, and effects are not
// even sent to the source.
TEST_F(MNSoundTest, PowerSavingSilencesEverythingUntilTheRefresh) {
  MakeSound();
  sound->PlayBgmBoss();
  safeMode->SetActive(true);
  sound->RefreshSoundCheck();
  const std::vector<float> silent{0.0f, 0.0f, 0.0f, 0.0f};
  EXPECT_EQ(Volumes(), silent);
  sound->PlaBgmInGame();
  EXPECT_EQ(Volumes(), silent);
  sound->PlayBgmBoss();
  EXPECT_EQ(Volumes(), silent);
  sound->PlaBgmCow();
  EXPECT_EQ(Volumes(), silent);
  const size_t before = Sink().events().size();
  sound->PlaySound("click", 1.0f);
  EXPECT_EQ(Sink().events().size(), before);

  safeMode->SetActive(false);
  // Hiding the screen changes no volume by itself; the refresh restores the effect and music
  // volumes.
  sound->RefreshSoundCheck();  // the main music after a boss map
  EXPECT_EQ(Volumes(), (std::vector<float>{1.0f, 1.0f, 0.0f, 0.0f}));
}

// Covers the other player, MGSound, which spreads single effects over several sources so that
// successive ones do not share a channel.
TEST_F(MNSoundTest, SingleEffectsRotateFromTheSecondChannel) {
  SceneObject* obj = SceneObject::Create("MGSound");
  obj->SetActive(false);
  auto* mg = obj->AddComponent<MGSound>();
  std::vector<AudioSource*> singles;
  for (int i = 0; i < 3; ++i) {
    singles.push_back(MakeSource(obj, "Single" + std::to_string(i), "", false));
    mg->_singleEffObjs.emplace_back(singles.back()->gameObject());
  }
  obj->SetActive(true);
  ASSERT_EQ(MGSound::instance.get(), mg);

  std::vector<AudioSource*> used;
  for (int i = 0; i < 3; ++i) {
    mg->PlaySingleEff("click", 1.0f, false);
    used.push_back(Sink().Last("click")->source.get());
  }
  // The channel advances before each play: from 0 to 1, then 2, then back round to 0.
  EXPECT_EQ(used, (std::vector<AudioSource*>{singles[1], singles[2], singles[0]}));
  EXPECT_EQ(mg->_singleEff->myName, "click");
  EXPECT_TRUE(mg->_singleEff->bPlayed);

  // Neither call may add an event: the first has no clip, and the second has one but "SOUND" is
  // set to 1.
  const size_t before = Sink().events().size();
  mg->PlaySingleEff("no_such_clip", 1.0f, false);
  LocalPrefsEx::setInt("SOUND", 1);
  mg->PlaySingleEff("click", 1.0f, false);
  EXPECT_EQ(Sink().events().size(), before);

  // A second player removes itself.
  SceneObject* other = SceneObject::Create("MGSound2");
  other->AddComponent<MGSound>();
  // The duplicate is gone after one engine step, and the instance still points to the first
  // player.
  eng.Step(0.02f);
  EXPECT_EQ(MGSound::instance.get(), mg);
  EXPECT_EQ(SceneObject::Find("MGSound2"), nullptr);
}

}  // namespace
