/*
 * Plays a fan of blades that fly out, fade and leave a spark. Enabling the object gives the fan a
 * random turn, then OnSkill hides all parts and queues one delayed Launch per blade. Launch moves
 * the blade along its local y; landing starts the fade, and the end of the fade turns the spark
 * on. Delays, flights and fades share tweenId_, so one Kill ends a whole run, and Awake has to set
 * that id before the first run. The part lists are matched by index.
 */
#include "battle/effects/AssassinKnifeBlades.h"

#include "battle/effects/FxCommon.h"
#include "battle/effects/FxParts.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiShortcuts.h"
#include "framework/PushObject.h"

namespace {

constexpr std::string_view kTag = "FX_AssassinKnifeBlades";
constexpr engine::Color kHidden{0.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Color kShown{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void AssassinKnifeBlades::Awake() { tweenId_ = FxCommon::TweenId(kTag, *this); }

void AssassinKnifeBlades::OnEnable() {
  if (engine::Transform* root = _tsRoot.get()) {
    // An integer draw, so the fan turns by whole degrees: a draw of 42 gives z = 42.
    const float z = static_cast<float>(engine::Random::Default().Range(0, 60));
    root->SetLocalRotation(engine::Quaternion::Euler(kTilt, 0.0f, z));
  }
  OnSkill();
}

void AssassinKnifeBlades::OnSkill() {
  // A fan enabled again before its blades landed starts over.
  engine::tween::Kill(tweenId_);
  // _tsList sets the number of blades. The other parts are checked one by one, so a blade without
  // a spark, trail or sprite still flies.
  for (size_t i = 0; i < _tsList.size(); ++i) {
    if (engine::SceneObject* spark = FxParts::At(_goHitFx, i)) spark->SetActive(false);
    if (engine::render::TrailRenderer* trail = FxParts::At(_trailList, i)) {
      trail->Clear();
      trail->SetEnabled(false);
    }
    if (engine::render::SpriteRenderer* sprite = FxParts::At(_sprList, i)) sprite->SetColor(kHidden);
    // With the default _delay2 of 0.01, blade 0 is due at 0 s and blade 5 at 0.05 s.
    FxCommon::After(*this, static_cast<float>(i) * _delay2, tweenId_, [this, i] { Launch(i); });
  }
}

void AssassinKnifeBlades::Launch(size_t i) {
  namespace tw = engine::tween;
  engine::Transform* blade = FxParts::At(_tsList, i);
  if (!blade) return;
  engine::render::SpriteRenderer* sprite = FxParts::At(_sprList, i);
  if (sprite) sprite->SetColor(kShown);
  blade->SetLocalPosition(engine::Vector3(0.0f, kStartY, 0.0f));
  // Switched on after the blade is back at kStartY, so the trail does not draw the jump from its
  // last landing spot.
  if (engine::render::TrailRenderer* trail = FxParts::At(_trailList, i)) trail->SetEnabled(true);
  // The callbacks run later, when these objects may be gone. A Ref then gives null where a raw
  // pointer would dangle.
  const engine::Ref<engine::render::SpriteRenderer> spriteRef = sprite;
  const engine::Ref<engine::SceneObject> spark = FxParts::At(_goHitFx, i);
  // _speed is a duration, not a velocity: by default the blade covers 0.5 to 3.0 in 0.15 s.
  tw::LocalMoveY(blade, _endPosY, _speed)
      .SetEase(tw::Ease::Linear)
      .SetId(tweenId_)
      .OnComplete([this, spriteRef, spark] {
        auto showSpark = [spark] {
          if (engine::SceneObject* obj = spark.get()) obj->SetActive(true);
        };
        engine::render::SpriteRenderer* s = spriteRef.get();
        if (!s) {
          showSpark();
          return;
        }
        // The fade carries the shared id as well, so a restart during it also cancels the spark.
        tw::FadeAlpha(s, 0.0f, kFadeTime).SetId(tweenId_).OnComplete(showSpark);
      });
}

void AssassinKnifeBlades::Build(engine::SceneObject& root) {
  constexpr int kBlades = 6;
  auto* push = root.AddComponent<PushObject>();
  push->_name = std::string(kTag);
  // The last of six blades is done after about 0.05 + 0.15 + 0.1 = 0.3 s, well before this return.
  push->_destroyDelay = 1.0f;
  engine::SceneObject* fan = engine::SceneObject::Create("Root", &root);
  auto* blades = root.AddComponent<AssassinKnifeBlades>();
  blades->_tsRoot = fan->transform();
  for (int i = 0; i < kBlades; ++i) {
    // Spread evenly over a half turn inside the fan.
    engine::SceneObject* arm = engine::SceneObject::Create("Arm" + std::to_string(i), fan);
    // The angles run -75, -45, -15, 15, 45, 75. The arm holds the rotation, so moving the blade
    // along its own local y sends it out in the arm's direction.
    arm->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -75.0f + 30.0f * static_cast<float>(i)));
    engine::SceneObject* blade = engine::SceneObject::Create("Blade", arm);
    blades->_tsList.emplace_back(blade->transform());
    blades->_sprList.emplace_back(blade->AddComponent<engine::render::SpriteRenderer>());
    blades->_trailList.emplace_back(blade->AddComponent<engine::render::TrailRenderer>());
    // A child of the blade, so it appears where the blade landed.
    engine::SceneObject* spark = engine::SceneObject::Create("HitFx", blade);
    spark->SetActive(false);
    blades->_goHitFx.emplace_back(spark);
  }
}
