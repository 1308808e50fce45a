// The equipment drop: the world icon resting with its grade glow, the hand-over to the HUD icon at the same
// screen point, its flight to the equipment button and the landing effect and sound.
#include "battle/loot/DropEqItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/player/SSItemData.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSink.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "flow/CvsInGame.h"
#include "framework/MNObjectPool.h"
#include "framework/MNRes.h"
#include "framework/MNSound.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"
#include "testing/BattleScene.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using kelvaris::testing::BattleScene;

constexpr int kGrades = 6;

// Root child "Root" holding the picture and one glow and one outline per grade.
void BuildIcon(SceneObject& root, bool isUI) {
  auto* icon = root.AddComponent<DropEqItem>();
  icon->_isUI = isUI;
  // At 6 units per second and 720 degrees per second an icon reaches the button well before its 5
  // s time-out, so the tests can tell an arrival from a time-out.
  icon->_moveSpeed = 6.0f;
  icon->_angle = 720.0f;
  icon->_duration = 5.0f;
  SceneObject* holder = isUI ? SceneObject::CreateUI("Root", &root) : SceneObject::Create("Root", &root);
  icon->_tsRoot = holder->transform();
  if (isUI) {
    icon->_imgEqItem = holder->AddComponent<engine::ui::Image>();
  } else {
    icon->_sprRender = holder->AddComponent<engine::render::SpriteRenderer>();
  }
  for (int g = 0; g < kGrades; ++g) {
    icon->_goFxGrade.emplace_back(SceneObject::Create("Glow" + std::to_string(g), holder));
    icon->_goFxGradeLine.emplace_back(SceneObject::Create("Line" + std::to_string(g), holder));
  }
}

// Sets up pool templates for both variants, the item pictures, the sound player, two unlike
// cameras and a button on the HUD. The tests then move time forward and watch the icons pass
// through the pool.
class DropEqItemTest : public ::testing::Test {
 protected:
  DropEqItemTest() {
    scene.AddTemplate(*scene.objectPool, DropEqItem::kWorldPoolName, [](SceneObject& r) { BuildIcon(r, false); });
    scene.AddTemplate(*scene.objectPool, DropEqItem::kUiPoolName, [](SceneObject& r) { BuildIcon(r, true); });

    res = SceneObject::Create("MNRes")->AddComponent<MNRes>();
    // Five pictures, item_0 to item_4; the test item's idx of 3 must pick item_3.
    for (int i = 0; i < 5; ++i) {
      auto sprite = std::make_shared<engine::render::Sprite>();
      sprite->name = "item_" + std::to_string(i);
      res->_sprItemList.push_back(std::move(sprite));
    }

    EXPECT_TRUE(engine::audio::AudioClips::LoadListFile(std::string(KELVARIS_SOURCE_DIR) + "/content/sounds.list"));
    SceneObject* soundObj = SceneObject::Create("MNSound");
    // Kept inactive until _cloneAudio is set, so the sound player finds it when it starts up.
    soundObj->SetActive(false);
    auto* sound = soundObj->AddComponent<MNSound>();
    sound->_cloneAudio = SceneObject::Create("Eff", soundObj)->AddComponent<engine::audio::AudioSource>();
    soundObj->SetActive(true);

    // Battle camera at the origin, HUD camera elsewhere with another size: the conversion shows.
    scene.camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    uiCam = SceneObject::Create("UiCamera")->AddComponent<engine::render::Camera>();
    uiCam->orthographicSize = 8.0f;
    uiCam->transform()->SetPosition({100.0f, 50.0f, -10.0f});
    scene.hud->_uiCam = uiCam;

    SceneObject* bar = SceneObject::CreateUI("BottomBar", scene.hud->gameObject());
    bar->transform()->SetPosition({104.0f, 44.0f, 0.0f});
    button = SceneObject::CreateUI("EqBtn", bar)->transform();
    // A local position that differs from the world position lets the test see which of the two the
    // landing effect copies.
    button->SetLocalPosition({1.0f, -1.0f, 0.0f});
    scene.hud->_tsEqBtn = button;

    item = std::make_shared<SSItemData>();
    item->idx = 3;
    item->grade = 2;
  }

  // Works out the expected HUD point from the cameras as they stand at the time of the call, so
  // the same world point gives another result once the battle camera has moved.
  Vector3 ToHud(Vector3 world) const {
    Vector3 p = uiCam->ScreenToWorldPoint(scene.camera->WorldToScreenPoint(world));
    p.z = 0.0f;
    return p;
  }

  // Checks all grades, so a wrong extra glow fails as well as a missing one; -1 matches no grade
  // and expects all off.
  static void ExpectGrade(const DropEqItem& icon, int glow, int line) {
    for (int g = 0; g < kGrades; ++g) {
      EXPECT_EQ(icon._goFxGrade[g]->activeSelf(), g == glow) << "glow " << g;
      EXPECT_EQ(icon._goFxGradeLine[g]->activeSelf(), g == line) << "line " << g;
    }
  }

  // The HUD icon in flight under the menu canvas, or null.
  DropEqItem* FlyingHudIcon() const {
    // Init puts a HUD icon under the menu canvas, so the search looks there and skips icons that
    // are switched off.
    engine::Transform* menu = scene.inven->transform();
    for (int i = 0; i < menu->childCount(); ++i) {
      engine::SceneObject* child = menu->GetChild(i)->gameObject();
      if (child->activeSelf()) {
        if (auto* icon = child->GetComponent<DropEqItem>()) return icon;
      }
    }
    return nullptr;
  }

  BattleScene scene;
  MNRes* res = nullptr;
  engine::render::Camera* uiCam = nullptr;
  engine::Transform* button = nullptr;
  std::shared_ptr<SSItemData> item;
};

TEST_F(DropEqItemTest, WorldIconRestsThenTheHudIconFliesToTheButton) {
  const Vector3 kill{2.0f, -1.0f, 0.0f};
  SceneObject* worldObj = kelvaris::Util::StartFX(kill, Vector3::one(), DropEqItem::kWorldPoolName, 1, nullptr);
  ASSERT_NE(worldObj, nullptr);
  auto* world = worldObj->GetComponent<DropEqItem>();
  EXPECT_EQ(world->_objName, "DropEqItem");
  EXPECT_FLOAT_EQ(world->_delay, 1.5f);
  world->Init(ToHud(kill), item);
  // The position given to Init is the HUD point; the world icon must ignore it and stay at the
  // kill.
  EXPECT_EQ(world->transform()->position(), kill);
  EXPECT_EQ(world->_sprRender->spriteName(), "item_3");
  // Nothing glows yet, because the grade appears after 0.1 s.
  ExpectGrade(*world, -1, -1);

  // Just past the 0.1 s glow delay and far from the end of the rest.
  scene.RunFor(0.12f);
  ExpectGrade(*world, 2, 2);
  // The piece was tilted at set-up, so an upright child shows that Update cancels the tilt.
  EXPECT_EQ(world->_tsRoot->rotation(), engine::Quaternion::identity());
  EXPECT_FALSE(world->_update);
  EXPECT_EQ(world->transform()->position(), kill);

  // The battle camera moves while the icon rests: the hand-over takes the point where it is then.
  scene.RunFor(0.88f);
  // One second has passed, so the camera moves half a second before the hand-over at 1.5 s.
  scene.camera->transform()->SetPosition({1.5f, 0.5f, -10.0f});
  // The rest has about 0.5 s left; 0.6 s leaves room for whole frames.
  ASSERT_TRUE(scene.RunUntil([&] { return !worldObj->activeSelf(); }, 0.6f));
  EXPECT_FALSE(world->_goFxGradeLine[2]->activeSelf());
  DropEqItem* hudIcon = FlyingHudIcon();
  ASSERT_NE(hudIcon, nullptr);
  EXPECT_EQ(hudIcon->_objName, "UI_DropEqItem");
  // Computed with the moved camera, so it differs from the point passed to Init, and a hand-over
  // that used the old point would fail here.
  const Vector3 start = ToHud(kill);
  // The tight tolerance holds because the check comes right at the hand-over, before the HUD icon
  // has flown any noticeable distance.
  EXPECT_NEAR(hudIcon->transform()->position().x, start.x, 1e-3f);
  EXPECT_NEAR(hudIcon->transform()->position().y, start.y, 1e-3f);
  EXPECT_EQ(hudIcon->transform()->localScale(), Vector3::one());
  EXPECT_EQ(hudIcon->_imgEqItem->spriteName(), "item_3");
  // The HUD icon shows both glow and outline of the grade from 0.1 s on.
  scene.RunFor(0.12f);
  ExpectGrade(*hudIcon, 2, 2);
  EXPECT_TRUE(hudIcon->_update);

  // 0.12 s of the flight have passed, and 4.8 s more make 4.92 s, still short of the 5 s time-out,
  // so the icon must have arrived.
  ASSERT_TRUE(scene.RunUntil([&] { return !hudIcon->gameObject()->activeSelf(); }, 4.8f));
  SceneObject* goal = nullptr;
  for (int i = 0; i < button->parent()->childCount(); ++i) {
    SceneObject* child = button->parent()->GetChild(i)->gameObject();
    // Name and active state are both tested, since the button and inactive effects may share this
    // parent.
    if (child->name() == "Ui_CoinGoal" && child->activeSelf()) goal = child;
  }
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(goal->transform()->localPosition(), button->localPosition());
  const auto* sound = engine::audio::AudioSink::Current().Last("kv_sfx_ingame_item_drop");
  ASSERT_NE(sound, nullptr);
  EXPECT_FLOAT_EQ(sound->volumeScale, 1.0f);
  // Exactly one sound for the whole drop: the world icon's landing is silent.
  EXPECT_EQ(engine::audio::AudioSink::Current().Count("kv_sfx_ingame_item_drop", engine::audio::AudioEvent::Kind::OneShot), 1);
}

TEST_F(DropEqItemTest, MissingPartsAreSkippedAndANullItemIsRefused) {
  // A HUD icon without picture, glows or upright child, and no HUD camera: it still flies and lands.
  scene.hud->_uiCam = nullptr;
  SceneObject* obj = kelvaris::Util::StartFX({}, Vector3::one(), DropEqItem::kUiPoolName, 1, nullptr);
  auto* icon = obj->GetComponent<DropEqItem>();
  // Init, ShowGrade and Update must cope with null references and empty grade lists; the icon is
  // stripped after spawning, so the template keeps its parts.
  icon->_imgEqItem = nullptr;
  icon->_tsRoot = nullptr;
  icon->_goFxGrade.clear();
  icon->_goFxGradeLine.clear();
  // Three units straight below the button, a short flight at 6 units per second even with the
  // tilted start.
  const Vector3 start = button->position() + Vector3{0.0f, -3.0f, 0.0f};
  icon->Init(start, item);
  EXPECT_EQ(icon->transform()->parent(), scene.inven->transform());
  EXPECT_EQ(icon->transform()->position(), start);
  // Again below the 5 s time-out, so the flight ends by arrival without a picture or upright
  // child.
  ASSERT_TRUE(scene.RunUntil([&] { return !obj->activeSelf(); }, 4.8f));

  // The world icon's hand-over without the HUD camera starts the HUD icon where the caller asked.
  SceneObject* worldObj = kelvaris::Util::StartFX({5.0f, 5.0f, 0.0f}, Vector3::one(), DropEqItem::kWorldPoolName, 1,
                                                  nullptr);
  // The world icon rests at (5, 5) while the caller asks for start, so the check below can tell
  // the two points apart.
  worldObj->GetComponent<DropEqItem>()->Init(start, item);
  // Just past the 1.5 s rest, so the HUD icon has barely begun to fly.
  scene.RunFor(1.52f);
  DropEqItem* hudIcon = FlyingHudIcon();
  ASSERT_NE(hudIcon, nullptr);
  // The icon may already have moved a little: at 6 units per second, 0.02 s covers 0.12 units,
  // within the tolerance of 0.2.
  EXPECT_NEAR(hudIcon->transform()->position().y, start.y, 0.2f);
  EXPECT_GE(scene.log().Count("no battle or HUD camera"), 1);

  SceneObject* refused = kelvaris::Util::StartFX({}, Vector3::one(), DropEqItem::kWorldPoolName, 1, nullptr);
  // Refusal happens inside Init, so the icon is inactive as soon as the call returns.
  refused->GetComponent<DropEqItem>()->Init({}, nullptr);
  EXPECT_FALSE(refused->activeSelf());
  EXPECT_EQ(scene.log().Count("DropEqItem: no item to show"), 1);
  // Longer than the 1.5 s rest, so a refused icon that had still scheduled its hand-over would
  // show up. It also gives the HUD icon from the hand-over above time to land.
  scene.RunFor(2.0f);
  EXPECT_EQ(FlyingHudIcon(), nullptr);
}

}  // namespace
