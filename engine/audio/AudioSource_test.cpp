/*
 * Drives an engine by hand, one Step at a time, and checks audio through what the sink recorded
 * and through the state of the sources. Each test makes its own Engine first, because the static
 * audio calls work on the current engine and so start from an empty clip list and event list. Step
 * sizes such as 0.125 and 0.25 are exact in binary, so clip ends fall exactly on a frame boundary.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSink.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace engine::audio;

namespace {

TEST(Audio, SinkRecordsOneShotsWithEffectiveVolume) {
  Engine eng;
  auto click = AudioClips::Add("RealSound/click", 0.25f);
  auto coin = AudioClips::Add("RealSound/kv_sfx_common_coin_get", 0.5f);
  auto* src = SceneObject::Create("Sound")->AddComponent<AudioSource>();
  src->playOnAwake = false;
  src->SetVolume(0.5f);
  eng.Step(0.125f);

  src->PlayOneShot(click, 2.0f);
  src->PlayOneShot(coin, 1.5f);
  src->mute = true;
  // A muted one-shot is still recorded, with its source volume unchanged and an effective volume
  // of 0.
  src->PlayOneShot(click);
  src->mute = false;
  AudioListener::SetVolume(0.5f);
  src->PlayOneShot(coin);

  // The effective volume is source volume times scale times listener volume, or 0 when muted: 0.5
  // * 2.0 = 1.0, 0.5 * 1.5 = 0.75, and 0.5 * 1.0 * 0.5 = 0.25 once the listener is halved.
  struct Expect {
    const char* clip;
    float scale;
    float effective;
  } expected[] = {{"click", 2.0f, 1.0f},
                  {"kv_sfx_common_coin_get", 1.5f, 0.75f},
                  {"click", 1.0f, 0.0f},
                  {"kv_sfx_common_coin_get", 1.0f, 0.25f}};
  const auto& events = AudioSink::Current().events();
  ASSERT_EQ(events.size(), 4u);
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, AudioEvent::Kind::OneShot);
    EXPECT_EQ(events[i].clip, expected[i].clip);
    EXPECT_FLOAT_EQ(events[i].sourceVolume, 0.5f);
    EXPECT_FLOAT_EQ(events[i].volumeScale, expected[i].scale);
    EXPECT_FLOAT_EQ(events[i].effectiveVolume, expected[i].effective);
    EXPECT_EQ(events[i].source.get(), src);
    EXPECT_EQ(events[i].sourcePath, "Sound");
    EXPECT_DOUBLE_EQ(events[i].time, 0.125);
  }
  // One-shots run out after their own length and never count as the source playing.
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->oneShotsPlaying(), 4);
  eng.Step(0.125f);  // the frame they started in does not count
  // The two clicks last 0.25 and run out here; the two coins last 0.5 and still have 0.25 left.
  eng.Step(0.25f);
  EXPECT_EQ(src->oneShotsPlaying(), 2);
  eng.Step(0.25f);
  EXPECT_EQ(src->oneShotsPlaying(), 0);

  // A disabled source plays nothing.
  src->SetEnabled(false);
  LogCapture log;
  src->PlayOneShot(click);
  // The two clicks are the ones from before the source was disabled.
  EXPECT_EQ(AudioSink::Current().Count("click", AudioEvent::Kind::OneShot), 2);
}

TEST(Audio, ClipsStopAfterTheirLengthOnRealTime) {
  Engine eng;
  auto bgm = AudioClips::Add("RealSound/bgm_main", 1.0f);
  auto* once = SceneObject::Create("Once")->AddComponent<AudioSource>();
  auto* looped = SceneObject::Create("Loop")->AddComponent<AudioSource>();
  looped->loop = true;
  once->SetClip(bgm);
  looped->SetClip(bgm);
  once->Play();
  looped->Play();
  Time::SetTimeScale(0.0f);  // audio does not follow the game's time scale
  eng.Step(0.25f);           // the starting frame
  for (int i = 0; i < 3; ++i) eng.Step(0.25f);
  EXPECT_TRUE(once->isPlaying());
  EXPECT_FLOAT_EQ(once->time(), 0.75f);
  // Three counted frames gave 0.75; this one reaches the clip length of 1.0, so one source stops
  // and the looping one wraps to 0.
  eng.Step(0.25f);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_FLOAT_EQ(looped->time(), 0.0f);

  looped->SetPitch(2.0f);
  eng.Step(0.25f);
  // 0.25 of real time at pitch 2 moves the clip by 0.5.
  EXPECT_FLOAT_EQ(looped->time(), 0.5f);
  looped->Stop();
  EXPECT_EQ(AudioSink::Current().Count("bgm_main", AudioEvent::Kind::Play), 2);
  // Both sources have ended by now, yet one Stop event is expected: running out at the end of a
  // clip does not add a second.
  EXPECT_EQ(AudioSink::Current().Count("bgm_main", AudioEvent::Kind::Stop), 1);

  // Deactivating the object stops it; playOnAwake plays it again on activation.
  looped->Play();
  looped->gameObject()->SetActive(false);
  EXPECT_FALSE(looped->isPlaying());
  looped->gameObject()->SetActive(true);
  EXPECT_TRUE(looped->isPlaying());
}

TEST(Audio, ClipListsByFolderKeepTheFirstOfAName) {
  Engine eng;
  LogCapture log;
  int taken = AudioClips::LoadList(
      "clip RealSound/click 0.2\n"
      "clip RealSound/ui/click 0.3\n"
      "clip RealSound/kv_sfx_ingame_start 1.5\n"
      "clip RealSound/click 9\n"
      "clip Other/click 0.1\n"
      "clip RealSound/bad\n"
      "clip RealSound/neg -1\n");
  // The repeated RealSound/click counts as taken although its length of 9 is dropped, which makes
  // five; the line without a length and the one with -1 are the two malformed.
  EXPECT_EQ(taken, 5);
  EXPECT_EQ(log.Count("malformed"), 2);
  EXPECT_FLOAT_EQ(AudioClips::Load("RealSound/click")->length, 0.2f);
  auto all = AudioClips::LoadAll("RealSound/");
  // Three clips lie under the folder, but RealSound/ui/click shares the name click with an earlier
  // one and is left out with a warning.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->path, "RealSound/click");
  EXPECT_EQ(all[1]->name, "kv_sfx_ingame_start");
  EXPECT_TRUE(log.Contains("RealSound/ui/click"));
  EXPECT_EQ(AudioClips::Load("RealSound/missing"), nullptr);
}

}  // namespace
