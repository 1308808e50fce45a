// The two press-and-bounce behaviours: what a press, a release and a click do to the scale and the sound.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSink.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/StoreSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "framework/MGSound.h"
#include "framework/MNSound.h"
#include "ui_kit/BtnScale.h"
#include "ui_kit/BtnScale2.h"

using namespace engine;
using engine::audio::AudioSource;
using engine::ui::PointerEventData;

namespace {

constexpr float kDt = 0.01f;

AudioSource* MakeSource(SceneObject* parent, const std::string& name) {
  return SceneObject::Create(name, parent)->AddComponent<AudioSource>();
}

struct BtnScaleFixture : ::testing::Test {
  BtnScaleFixture() {
    eng.System<StoreSystem>().Use(std::make_shared<MemoryPlainStore>(), std::make_shared<MemorySecureStore>());
    EXPECT_TRUE(audio::AudioClips::LoadListFile(std::string(KELVARIS_SOURCE_DIR) + "/content/sounds.list"));
    SceneObject* s = SceneObject::Create("MNSound");
    s->SetActive(false);
    sound = s->AddComponent<MNSound>();
    sound->_cloneAudio = MakeSource(s, "Eff");
    sound->_cloneBGM = MakeSource(s, "Bgm");
    sound->_cloneBossBGM = MakeSource(s, "BossBgm");
    sound->_cloneCowBGM = MakeSource(s, "CowBgm");
    s->SetActive(true);
    SceneObject* g = SceneObject::Create("MGSound");
    g->SetActive(false);
    auto* mg = g->AddComponent<MGSound>();
    older = MakeSource(g, "Single");
    mg->_singleEffObjs.emplace_back(older->gameObject());
    g->SetActive(true);
  }

  template <class B>
  B* Make(bool interactable) {
    SceneObject* o = SceneObject::CreateUI("Btn");
    o->AddComponent<ui::Button>()->SetInteractable(interactable);
    return o->AddComponent<B>();
  }
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) eng.Step(kDt);
  }
  // "click" one-shots since the mark, on a source, with their volume scales.
  std::vector<float> Clicks(const AudioSource* source) const {
    std::vector<float> out;
    const auto& events = audio::AudioSink::Current().events();
    for (size_t i = mark; i < events.size(); ++i) {
      if (events[i].clip == "click" && events[i].source.get() == source) out.push_back(events[i].volumeScale);
    }
    return out;
  }

  Engine eng;
  MNSound* sound = nullptr;
  AudioSource* older = nullptr;
  size_t mark = 0;
  PointerEventData ev;
};

// D down, U up, C click, X exit, E end of drag.
template <class B>
void Act(B* b, const std::string& acts, PointerEventData& ev) {
  for (char a : acts) {
    if (a == 'D') b->OnPointerDown(ev);
    if (a == 'U') b->OnPointerUp(ev);
    if (a == 'C') b->OnPointerClick(ev);
    if constexpr (std::is_same_v<B, BtnScale>) {
      if (a == 'X') b->OnPointerExit(ev);
      if (a == 'E') b->OnEndDrag(ev);
    }
  }
}

struct Case {
  const char* name;
  bool second;  // BtnScale2
  bool interactable, aniScale, soundOff;
  const char* acts;  // after a press held 0.2 s
  float pressed;     // scale after the held press
  std::vector<float> sound, older;
  float bounced;  // scale 0.1 s after the acts: the bounce's peak, or the scale left alone
};

TEST_F(BtnScaleFixture, PressReleaseAndClickTable) {
  const Case cases[] = {
      // The release and the click both bounce; the sound plays once per press.
      {"tap", false, true, true, false, "UC", 0.9f, {1.0f}, {}, 1.15f},
      {"drag off", false, true, true, false, "X", 0.9f, {1.0f}, {}, 1.15f},
      {"drag ends", false, true, true, false, "EC", 0.9f, {1.0f}, {}, 1.15f},
      {"silent", false, true, true, true, "UC", 0.9f, {}, {}, 1.15f},
      {"no animation", false, true, false, false, "UC", 1.0f, {1.0f}, {}, 1.0f},
      // A greyed button still shrinks on press, and stays so.
      {"greyed", false, false, true, false, "UC", 0.9f, {}, {}, 0.9f},
      // Every release sounds, louder; the click after it finds the press used up.
      {"tap 2", true, true, true, false, "UC", 0.9f, {1.5f}, {}, 1.15f},
      {"release outside 2", true, true, true, false, "U", 0.9f, {1.5f}, {}, 1.15f},
      {"click while held 2", true, true, true, false, "C", 0.9f, {}, {1.0f}, 1.15f},
      {"silent 2", true, true, true, true, "UC", 0.9f, {}, {}, 1.15f},
      {"greyed 2", true, false, true, false, "UC", 1.0f, {}, {}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = [&](auto* b) {
      b->_aniScale = c.aniScale;
      b->_soundOff = c.soundOff;
      Transform* t = b->transform();
      b->OnPointerDown(ev);
      Seconds(0.2f);
      EXPECT_NEAR(t->localScale().x, c.pressed, 1e-4f);
      mark = audio::AudioSink::Current().events().size();
      Act(b, c.acts, ev);
      Seconds(0.1f);
      EXPECT_NEAR(t->localScale().x, c.bounced, 1e-3f);
      EXPECT_NEAR(t->localScale().y, c.bounced, 1e-3f);
      EXPECT_EQ(Clicks(sound->_cloneAudio.get()), c.sound);
      EXPECT_EQ(Clicks(older), c.older);
      Seconds(0.5f);
      if (c.interactable) {
        EXPECT_EQ(t->localScale(), Vector3::one());
      }
    };
    if (c.second) {
      run(Make<BtnScale2>(c.interactable));
    } else {
      run(Make<BtnScale>(c.interactable));
    }
  }
}

TEST_F(BtnScaleFixture, BouncePathRunsOnRealTimeFromTheRestScale) {
  Time::SetTimeScale(0.0f);
  // The rest scale is the one the object has when the behaviour is created.
  SceneObject* o = SceneObject::CreateUI("Btn");
  o->SetActive(false);
  o->AddComponent<ui::Button>();
  auto* b = o->AddComponent<BtnScale>();
  o->transform()->SetLocalScale(Vector3(2, 2, 1));
  o->SetActive(true);
  b->OnPointerDown(ev);
  Seconds(0.15f);
  EXPECT_NEAR(b->transform()->localScale().x, 1.9f, 1e-4f);
  b->OnPointerUp(ev);
  // rest + 0.15, rest - 0.1, rest: 0.1 s each.
  const float path[] = {2.15f, 1.9f, 2.0f};
  for (float expected : path) {
    Seconds(0.1f);
    EXPECT_NEAR(b->transform()->localScale().x, expected, 2e-3f);
    EXPECT_NEAR(b->transform()->localScale().z, expected - 1.0f, 2e-3f) << "z moves by the same steps";
  }
  Time::SetTimeScale(1.0f);
}

}  // namespace
