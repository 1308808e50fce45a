// The loot pieces in the battle scene: set-up, homing flight, landing on arrival or at the time-out and the
// one credit each landing makes; the equipment icon's rest, hand-over to the HUD and landing effect.
#include "battle/loot/LootFlight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/loot/DropCoin.h"
#include "battle/loot/DropEqItem.h"
#include "battle/loot/UIDropCoin.h"
#include "battle/loot/UIDropJewel.h"
#include "battle/loot/UI_DropPetStone.h"
#include "data/player/SSItemData.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSink.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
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

constexpr float kFrame = BattleScene::kFrame;

// The heading in -180..180 degrees.
float Heading(const engine::Component& piece) {
  return engine::Mathf::DeltaAngle(0.0f, piece.transform()->eulerAngles().z);
}

class LootTest : public ::testing::Test {
 protected:
  LootTest() {
    scene.AddTemplate(*scene.objectPool, DropCoin::kPoolName, [](SceneObject& root) { root.AddComponent<DropCoin>(); });
    scene.AddTemplate(*scene.objectPool, UIDropCoin::kPoolName,
                      [](SceneObject& root) { root.AddComponent<UIDropCoin>(); });
    scene.AddTemplate(*scene.objectPool, UIDropJewel::kPoolName, [](SceneObject& root) {
      auto* jewel = root.AddComponent<UIDropJewel>();
      jewel->_tsIcon = SceneObject::CreateUI("Icon", &root)->transform();
    });
    scene.AddTemplate(*scene.objectPool, UI_DropPetStone::kPoolName,
                      [](SceneObject& root) { root.AddComponent<UI_DropPetStone>(); });
    gold = Icon("Gold", {0.0f, 30.0f, 0.0f});
    jewel = Icon("Jewel", {0.0f, 30.0f, 0.0f});
    pet = Icon("PetBtn", {0.0f, 30.0f, 0.0f});
    hud->_tsGold = gold;
    hud->_tsJewel = jewel;
    hud->_tsPetBtn = pet;

    EXPECT_TRUE(engine::audio::AudioClips::LoadListFile(std::string(KELVARIS_SOURCE_DIR) + "/content/sounds.list"));
    SceneObject* soundObj = SceneObject::Create("MNSound");
    soundObj->SetActive(false);
    auto* sound = soundObj->AddComponent<MNSound>();
    sound->_cloneAudio = SceneObject::Create("Eff", soundObj)->AddComponent<engine::audio::AudioSource>();
    soundObj->SetActive(true);
  }
  ~LootTest() override { engine::Time::SetTimeScale(1.0f); }

  engine::Transform* Icon(const std::string& name, Vector3 pos) {
    engine::Transform* t = SceneObject::CreateUI(name, hud->gameObject())->transform();
    t->SetPosition(pos);
    return t;
  }

  // A piece taken from the pool as the HUD takes it, with its flight tuning.
  template <class T>
  T* Spawn(const char* name, float speed, float angle, float duration, SceneObject* parent = nullptr) {
    SceneObject* obj = kelvaris::Util::StartFX({}, Vector3::one(), name, 1, parent);
    if (!obj) return nullptr;
    T* piece = obj->GetComponent<T>();
    piece->_moveSpeed = speed;
    piece->_angle = angle;
    piece->_duration = duration;
    return piece;
  }

  enum class Kind { Coin, UiCoin, Jewel, PetStone };
  static const char* PoolOf(Kind kind) {
    switch (kind) {
      case Kind::Coin: return DropCoin::kPoolName;
      case Kind::UiCoin: return UIDropCoin::kPoolName;
      case Kind::Jewel: return UIDropJewel::kPoolName;
      case Kind::PetStone: return UI_DropPetStone::kPoolName;
    }
    return "";
  }
  // A piece of that kind set up at pos carrying amount (a pet stone carries nothing).
  engine::Component* Launch(Kind kind, Vector3 pos, int32_t amount, float speed, float angle, float duration,
                            SceneObject* parent = nullptr) {
    switch (kind) {
      case Kind::Coin: {
        auto* p = Spawn<DropCoin>(DropCoin::kPoolName, speed, angle, duration, parent);
        p->Init(pos, amount);
        return p;
      }
      case Kind::UiCoin: {
        auto* p = Spawn<UIDropCoin>(UIDropCoin::kPoolName, speed, angle, duration, parent);
        p->Init(amount, pos);
        return p;
      }
      case Kind::Jewel: {
        auto* p = Spawn<UIDropJewel>(UIDropJewel::kPoolName, speed, angle, duration, parent);
        p->Init(amount, pos);
        return p;
      }
      case Kind::PetStone: {
        auto* p = Spawn<UI_DropPetStone>(UI_DropPetStone::kPoolName, speed, angle, duration, parent);
        p->Init(pos);
        return p;
      }
    }
    return nullptr;
  }

  bool InPool(const char* name, const engine::Component* piece) const {
    for (const auto& free : scene.objectPool->GetPoolItem(name)->poolList) {
      if (free.get() == piece->gameObject()) return true;
    }
    return false;
  }

  BattleScene scene;
  CvsInGame* hud = scene.hud;
  engine::Transform* gold = nullptr;
  engine::Transform* jewel = nullptr;
  engine::Transform* pet = nullptr;
};

TEST_F(LootTest, CoinArrivingBeforeItsTimeOutCreditsOnceAndTheTimeOutNeverFires) {
  // Straight along +x (heading -90) at 1 unit/s toward an icon 1.235 ahead: within 0.34 at 0.9 s.
  gold->SetPosition({1.235f, 0.0f, 0.0f});
  auto* coin = Spawn<DropCoin>(DropCoin::kPoolName, 1.0f, 0.0f, 1.0f);
  ASSERT_NE(coin, nullptr);
  scene.random().ScriptInts({90, 0});
  const int64_t amount = 5'000'000'000;  // beyond 32 bits: carried whole
  coin->Init({}, amount);
  const std::string timeOut = LootFlight::TimeOutId("DropCoin", *coin->gameObject());
  EXPECT_TRUE(engine::tween::IsTweening(timeOut));

  scene.RunFor(0.88f);
  EXPECT_TRUE(coin->gameObject()->activeSelf());
  EXPECT_NEAR(coin->transform()->position().x, 0.88f, 1e-4f);
  EXPECT_TRUE(hud->goldAdds.empty());

  scene.RunFor(0.04f);
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  EXPECT_FALSE(coin->_update);
  EXPECT_TRUE(InPool(DropCoin::kPoolName, coin));
  EXPECT_EQ(hud->goldAdds, std::vector<int64_t>{amount});
  EXPECT_FALSE(engine::tween::IsTweening(timeOut));

  scene.RunFor(1.0f);
  EXPECT_EQ(hud->goldAdds, std::vector<int64_t>{amount});
}

TEST_F(LootTest, LandsAtTheTimeOutUnlessWithinTheArrivalDistance) {
  struct Case {
    const char* what;
    float speed;
    float iconY;       // icon straight above the start point
    int landingFrame;  // 1: the first step
  };
  // A start tilt of 50..99 degrees never points at an icon straight above.
  const Case cases[] = {
      {"exactly 0.34 away, resting", 0.0f, LootFlight::kArrivalDistance, 1},
      {"0.35 away, resting", 0.0f, 0.35f, 25},
      {"no turning, flying off", 2.0f, 3.0f, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hud->goldAdds.clear();
    gold->SetPosition({0.0f, c.iconY, 0.0f});
    auto* coin = Spawn<DropCoin>(DropCoin::kPoolName, c.speed, 0.0f, 0.5f);
    coin->Init({}, 40);
    const float heading = Heading(*coin);
    for (int frame = 1; frame < c.landingFrame; ++frame) scene.Step();
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Heading(*coin), heading);
    scene.Step();
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(hud->goldAdds, std::vector<int64_t>{40});
  }
}

TEST_F(LootTest, StartTiltIsFiftyToNinetyNineDegreesToEitherSide) {
  // Scripted draws are clamped into the asked ranges: 50..99 and 0..1.
  struct Case {
    int a, side;
    float heading;
  };
  const Case cases[] = {{50, 0, -50.0f}, {99, 1, 99.0f}, {49, 1, 50.0f}, {100, 0, -99.0f}, {0, 7, 50.0f}};
  for (const Case& c : cases) {
    auto* coin = Spawn<DropCoin>(DropCoin::kPoolName, 0.0f, 0.0f, 1.0f);
    scene.random().ScriptInts({c.a, c.side});
    coin->Init({}, 1);
    EXPECT_NEAR(Heading(*coin), c.heading, 1e-3f) << c.a << " " << c.side;
  }
  // Seeded draws: both sides, never below 50 or above 99.
  bool left = false, right = false;
  for (int i = 0; i < 200; ++i) {
    auto* stone = Spawn<UI_DropPetStone>(UI_DropPetStone::kPoolName, 0.0f, 0.0f, 1.0f);
    stone->Init({});
    const float h = Heading(*stone);
    EXPECT_GE(std::fabs(h), 50.0f - 1e-3f);
    EXPECT_LE(std::fabs(h), 99.0f + 1e-3f);
    (h > 0 ? left : right) = true;
  }
  EXPECT_TRUE(left && right);
}

TEST_F(LootTest, EachPieceCreditsWhatItCarriesThroughTheHud) {
  // Three siblings under the parent before each piece arrives.
  SceneObject* parent = SceneObject::CreateUI("Parent", hud->gameObject());
  for (const char* name : {"A", "B", "C"}) SceneObject::CreateUI(name, parent);
  struct Case {
    Kind kind;
    int32_t amount;
    int siblingIndex;
    std::vector<int64_t> gold;
    std::vector<int32_t> jewels;
  };
  const Vector3 start{0.0f, 30.0f, 0.0f};  // on the icons: lands in the first step
  const Case cases[] = {
      {Kind::Coin, 7, 1, {7}, {}},
      {Kind::UiCoin, -5, 3, {-5}, {}},
      {Kind::Jewel, 0, 3, {}, {0}},
      {Kind::PetStone, 8, 1, {}, {}},
  };
  const size_t sounds = engine::audio::AudioSink::Current().events().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(PoolOf(c.kind));
    hud->goldAdds.clear();
    hud->jewelAdds.clear();
    engine::Component* piece = Launch(c.kind, start, c.amount, 1.0f, 90.0f, 2.0f, parent);
    EXPECT_EQ(piece->gameObject()->GetSiblingIndex(), c.siblingIndex);
    EXPECT_EQ(piece->transform()->position(), start);
    scene.Step();
    EXPECT_FALSE(piece->gameObject()->activeSelf());
    EXPECT_TRUE(InPool(PoolOf(c.kind), piece));
    EXPECT_EQ(hud->goldAdds, c.gold);
    EXPECT_EQ(hud->jewelAdds, c.jewels);
    // Back under the pool, so the parent holds its three again.
    EXPECT_EQ(parent->transform()->childCount(), 3);
  }
  // The pieces themselves play nothing; each credit plays the HUD's arrival sound.
  EXPECT_EQ(engine::audio::AudioSink::Current().events().size(), sounds + 3);
  EXPECT_EQ(
      engine::audio::AudioSink::Current().Count("kv_sfx_common_coin_get", engine::audio::AudioEvent::Kind::OneShot), 3);
}

TEST_F(LootTest, TimeOutsAndTimeScaleZero) {
  // Resting pieces away from their icons: the time-out lands them, the menu pieces at 4.5 s whatever
  // their _duration says.
  const std::pair<Kind, float> cases[] = {
      {Kind::Coin, 0.6f}, {Kind::UiCoin, 4.5f}, {Kind::Jewel, 4.5f}, {Kind::PetStone, 0.6f}};
  for (auto [kind, timeOut] : cases) {
    SCOPED_TRACE(PoolOf(kind));
    engine::Component* piece = Launch(kind, {}, 1, 0.0f, 90.0f, 0.6f);
    scene.RunFor(timeOut - kFrame);
    EXPECT_TRUE(piece->gameObject()->activeSelf());
    scene.Step();
    EXPECT_FALSE(piece->gameObject()->activeSelf());
  }

  // At time scale 0 a flying coin hangs where it is and its time-out waits.
  hud->goldAdds.clear();
  auto* coin = Spawn<DropCoin>(DropCoin::kPoolName, 3.0f, 90.0f, 1.0f);
  coin->Init({5.0f, 5.0f, 0.0f}, 9);
  scene.RunFor(0.5f);
  const Vector3 at = coin->transform()->position();
  const float heading = Heading(*coin);
  engine::Time::SetTimeScale(0.0f);
  scene.RunFor(5.0f);
  EXPECT_TRUE(coin->gameObject()->activeSelf());
  EXPECT_EQ(coin->transform()->position(), at);
  EXPECT_FLOAT_EQ(Heading(*coin), heading);
  EXPECT_TRUE(hud->goldAdds.empty());
  engine::Time::SetTimeScale(1.0f);
  ASSERT_TRUE(scene.RunUntil([&] { return !coin->gameObject()->activeSelf(); }, 0.6f));
  EXPECT_EQ(hud->goldAdds, std::vector<int64_t>{9});
}

TEST_F(LootTest, HomingTurnsTowardAMovingIconAndKeepsTheJewelPictureUpright) {
  auto* coin = Spawn<DropCoin>(DropCoin::kPoolName, 4.0f, 360.0f, 20.0f);
  coin->Init({}, 3);
  const float start = Heading(*coin);
  scene.Step();
  // Toward the icon straight above (heading 0) by at most 360 x 0.02 degrees in a frame.
  EXPECT_NEAR(Heading(*coin), start - engine::Mathf::Sign(start) * 7.2f, 1e-3f);
  scene.RunFor(0.5f);
  // The icon moves away behind the coin; the coin follows it there.
  gold->SetPosition({-20.0f, -5.0f, 0.0f});
  float landedAt = 0.0f;
  ASSERT_TRUE(scene.RunUntil(
      [&] {
        landedAt += kFrame;
        return !coin->gameObject()->activeSelf();
      },
      15.0f));
  EXPECT_LT(landedAt, 15.0f);
  EXPECT_EQ(hud->goldAdds, std::vector<int64_t>{3});

  // The jewel's picture is set upright at the start of each frame, before the jewel turns: it is never
  // more than one frame's turn (7.2 degrees) off, while the jewel itself is at least 14 degrees off.
  auto* piece = Spawn<UIDropJewel>(UIDropJewel::kPoolName, 4.0f, 360.0f, 0.0f);
  piece->Init(1, {});
  for (int i = 0; i < 5; ++i) {
    scene.Step();
    EXPECT_GE(engine::Quaternion::Angle(piece->transform()->rotation(), engine::Quaternion::identity()), 14.0f);
    EXPECT_LE(engine::Quaternion::Angle(piece->_tsIcon->rotation(), engine::Quaternion::identity()), 7.2f + 1e-3f);
  }

  const struct {
    float current, target, maxDelta, result;
  } turns[] = {{350.0f, 10.0f, 5.0f, 355.0f},
               {10.0f, 350.0f, 5.0f, 5.0f},
               {0.0f, 3.0f, 5.0f, 3.0f},
               {90.0f, 100.0f, 0.0f, 90.0f},
               {-50.0f, 0.0f, 7.2f, -42.8f}};
  for (const auto& t : turns) {
    EXPECT_FLOAT_EQ(LootFlight::MoveTowardsAngle(t.current, t.target, t.maxDelta), t.result)
        << t.current << " -> " << t.target;
  }
}

TEST_F(LootTest, WithoutTheHudOrItsIconThePieceFliesStraightAndLandsAtItsTimeOut) {
  // No icon: flies straight, lands at the time-out, still credits.
  hud->_tsGold = nullptr;
  auto* coin = Spawn<DropCoin>(DropCoin::kPoolName, 1.0f, 360.0f, 0.5f);
  scene.random().ScriptInts({90, 1});  // heading +90: along -x
  coin->Init({}, 12);
  scene.RunFor(0.5f - kFrame);
  EXPECT_NEAR(coin->transform()->position().x, -0.48f, 1e-4f);
  EXPECT_NEAR(Heading(*coin), 90.0f, 1e-3f);
  scene.Step();
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  EXPECT_EQ(hud->goldAdds, std::vector<int64_t>{12});

  // No HUD: the landing credits nothing and says so.
  auto* jewelPiece = Spawn<UIDropJewel>(UIDropJewel::kPoolName, 1.0f, 360.0f, 0.5f);
  jewelPiece->Init(4, {});
  engine::Object::DestroyImmediate(hud->gameObject());
  scene.RunFor(4.5f);
  EXPECT_FALSE(jewelPiece->gameObject()->activeSelf());
  EXPECT_TRUE(InPool(UIDropJewel::kPoolName, jewelPiece));
  EXPECT_EQ(scene.log().Count("UI_DropJewel: no HUD to credit"), 1);
}

constexpr int kGrades = 6;

// Root child "Root" holding the picture and one glow and one outline per grade.
void BuildIcon(SceneObject& root, bool isUI) {
  auto* icon = root.AddComponent<DropEqItem>();
  icon->_isUI = isUI;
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

class DropEqItemTest : public LootTest {
 protected:
  DropEqItemTest() {
    scene.AddTemplate(*scene.objectPool, DropEqItem::kWorldPoolName, [](SceneObject& r) { BuildIcon(r, false); });
    scene.AddTemplate(*scene.objectPool, DropEqItem::kUiPoolName, [](SceneObject& r) { BuildIcon(r, true); });

    res = SceneObject::Create("MNRes")->AddComponent<MNRes>();
    for (int i = 0; i < 5; ++i) {
      auto sprite = std::make_shared<engine::render::Sprite>();
      sprite->name = "item_" + std::to_string(i);
      res->_sprItemList.push_back(std::move(sprite));
    }

    // Battle camera at the origin, HUD camera elsewhere with another size: the conversion shows.
    scene.camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    uiCam = SceneObject::Create("UiCamera")->AddComponent<engine::render::Camera>();
    uiCam->orthographicSize = 8.0f;
    uiCam->transform()->SetPosition({100.0f, 50.0f, -10.0f});
    hud->_uiCam = uiCam;

    SceneObject* bar = SceneObject::CreateUI("BottomBar", hud->gameObject());
    bar->transform()->SetPosition({104.0f, 44.0f, 0.0f});
    button = SceneObject::CreateUI("EqBtn", bar)->transform();
    button->SetLocalPosition({1.0f, -1.0f, 0.0f});
    hud->_tsEqBtn = button;

    item = std::make_shared<SSItemData>();
    item->idx = 3;
    item->grade = 2;
  }

  Vector3 ToHud(Vector3 world) const {
    Vector3 p = uiCam->ScreenToWorldPoint(scene.camera->WorldToScreenPoint(world));
    p.z = 0.0f;
    return p;
  }

  static void ExpectGrade(const DropEqItem& icon, int glow, int line) {
    for (int g = 0; g < kGrades; ++g) {
      EXPECT_EQ(icon._goFxGrade[g]->activeSelf(), g == glow) << "glow " << g;
      EXPECT_EQ(icon._goFxGradeLine[g]->activeSelf(), g == line) << "line " << g;
    }
  }

  // The HUD icon in flight under the menu canvas, or null.
  DropEqItem* FlyingHudIcon() const {
    engine::Transform* menu = scene.inven->transform();
    for (int i = 0; i < menu->childCount(); ++i) {
      engine::SceneObject* child = menu->GetChild(i)->gameObject();
      if (child->activeSelf()) {
        if (auto* icon = child->GetComponent<DropEqItem>()) return icon;
      }
    }
    return nullptr;
  }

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
  EXPECT_EQ(world->transform()->position(), kill);
  EXPECT_EQ(world->_sprRender->spriteName(), "item_3");
  ExpectGrade(*world, -1, -1);

  scene.RunFor(0.12f);
  ExpectGrade(*world, 2, 2);
  EXPECT_EQ(world->_tsRoot->rotation(), engine::Quaternion::identity());
  EXPECT_FALSE(world->_update);
  EXPECT_EQ(world->transform()->position(), kill);

  // The battle camera moves while the icon rests: the hand-over takes the point where it is then.
  scene.RunFor(0.88f);
  scene.camera->transform()->SetPosition({1.5f, 0.5f, -10.0f});
  ASSERT_TRUE(scene.RunUntil([&] { return !worldObj->activeSelf(); }, 0.6f));
  EXPECT_FALSE(world->_goFxGradeLine[2]->activeSelf());
  DropEqItem* hudIcon = FlyingHudIcon();
  ASSERT_NE(hudIcon, nullptr);
  EXPECT_EQ(hudIcon->_objName, "UI_DropEqItem");
  const Vector3 start = ToHud(kill);
  EXPECT_NEAR(hudIcon->transform()->position().x, start.x, 1e-3f);
  EXPECT_NEAR(hudIcon->transform()->position().y, start.y, 1e-3f);
  EXPECT_EQ(hudIcon->transform()->localScale(), Vector3::one());
  EXPECT_EQ(hudIcon->_imgEqItem->spriteName(), "item_3");
  // The HUD icon shows both glow and outline of the grade from 0.1 s on.
  scene.RunFor(0.12f);
  ExpectGrade(*hudIcon, 2, 2);
  EXPECT_TRUE(hudIcon->_update);

  ASSERT_TRUE(scene.RunUntil([&] { return !hudIcon->gameObject()->activeSelf(); }, 4.8f));
  SceneObject* goal = nullptr;
  for (int i = 0; i < button->parent()->childCount(); ++i) {
    SceneObject* child = button->parent()->GetChild(i)->gameObject();
    if (child->name() == "Ui_CoinGoal" && child->activeSelf()) goal = child;
  }
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(goal->transform()->localPosition(), button->localPosition());
  const auto* sound = engine::audio::AudioSink::Current().Last("kv_sfx_ingame_item_drop");
  ASSERT_NE(sound, nullptr);
  EXPECT_FLOAT_EQ(sound->volumeScale, 1.0f);
  EXPECT_EQ(
      engine::audio::AudioSink::Current().Count("kv_sfx_ingame_item_drop", engine::audio::AudioEvent::Kind::OneShot),
      1);
}

TEST_F(DropEqItemTest, MissingPartsAreSkippedAndANullItemIsRefused) {
  // A HUD icon without picture, glows or upright child, and no HUD camera: it still flies and lands.
  hud->_uiCam = nullptr;
  SceneObject* obj = kelvaris::Util::StartFX({}, Vector3::one(), DropEqItem::kUiPoolName, 1, nullptr);
  auto* icon = obj->GetComponent<DropEqItem>();
  icon->_imgEqItem = nullptr;
  icon->_tsRoot = nullptr;
  icon->_goFxGrade.clear();
  icon->_goFxGradeLine.clear();
  const Vector3 start = button->position() + Vector3{0.0f, -3.0f, 0.0f};
  icon->Init(start, item);
  EXPECT_EQ(icon->transform()->parent(), scene.inven->transform());
  EXPECT_EQ(icon->transform()->position(), start);
  ASSERT_TRUE(scene.RunUntil([&] { return !obj->activeSelf(); }, 4.8f));

  // The world icon's hand-over without the HUD camera starts the HUD icon where the caller asked.
  SceneObject* worldObj =
      kelvaris::Util::StartFX({5.0f, 5.0f, 0.0f}, Vector3::one(), DropEqItem::kWorldPoolName, 1, nullptr);
  worldObj->GetComponent<DropEqItem>()->Init(start, item);
  scene.RunFor(1.52f);
  DropEqItem* hudIcon = FlyingHudIcon();
  ASSERT_NE(hudIcon, nullptr);
  EXPECT_NEAR(hudIcon->transform()->position().y, start.y, 0.2f);
  EXPECT_GE(scene.log().Count("no battle or HUD camera"), 1);

  SceneObject* refused = kelvaris::Util::StartFX({}, Vector3::one(), DropEqItem::kWorldPoolName, 1, nullptr);
  refused->GetComponent<DropEqItem>()->Init({}, nullptr);
  EXPECT_FALSE(refused->activeSelf());
  EXPECT_EQ(scene.log().Count("DropEqItem: no item to show"), 1);
  scene.RunFor(2.0f);
  EXPECT_EQ(FlyingHudIcon(), nullptr);
}

}  // namespace
