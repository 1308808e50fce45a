/*
 * Runs a pooled banner of letters from each enable to its return to the pool. Init hides the
 * letters and hands the pop schedule to LetterBanner, which calls back PopLetter for a letter and
 * FadeOut when the hold is over; FadeOut schedules the fades and finally End. The tweens made here
 * share one id, so a restart or a deactivation can stop them together. The running flag tells a
 * normal end from an interrupted one.
 */
#include "battle/effects/FX_AssassinBlow.h"

#include "battle/effects/FxCommon.h"
#include "battle/effects/FxParts.h"
#include "battle/effects/LetterBanner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiShortcuts.h"
#include "framework/Util.h"

void FX_AssassinBlow::Awake() { tweenId_ = FxCommon::TweenId(kPoolName, *this); }

void FX_AssassinBlow::Init() {
  // A restart must drop the previous run's tweens first, or they would go on scaling and fading
  // the letters reset below.
  engine::tween::Kill(tweenId_);
  running_ = true;
  for (size_t i = 0; i < _tsTextList.size(); ++i) {
    if (engine::Transform* node = FxParts::At(_tsTextList, i)) node->SetLocalScale(engine::Vector3::zero());
    if (engine::render::TextMesh* text = FxParts::At(_txtMeshList, i)) text->SetColor(engine::Color::white());
  }
  LetterBanner::Pop(*this, tweenId_, _tsTextList.size(), kHold, [this](size_t i) { PopLetter(i); },
                    [this] { FadeOut(); });
}

void FX_AssassinBlow::PopLetter(size_t i) {
  if (engine::Transform* node = FxParts::At(_tsTextList, i)) {
    node->SetLocalScale(engine::Vector3(kPopScale, kPopScale, kPopScale));
    engine::tween::Scale(node, kEndScale, LetterBanner::kLetterTime).SetId(tweenId_);
  }
  // Outside the node check, so a letter whose node is missing still shakes the camera.
  kelvaris::Util::StartNewEarthQuake(kShakeTime, 0.0f, kShakeStrength);
}

void FX_AssassinBlow::FadeOut() {
  LetterBanner::Fade(
      *this, tweenId_, _txtMeshList.size(), kEndAt,
      [this](size_t i) {
        if (engine::render::TextMesh* text = FxParts::At(_txtMeshList, i)) {
          engine::tween::FadeAlpha(text, 0.0f, LetterBanner::kLetterTime).SetId(tweenId_);
        }
      },
      [this] { End(); });
}

void FX_AssassinBlow::End() {
  // Cleared before the return, so the deactivation that follows is not taken by OnDisable for an
  // interrupted run and pooled a second time.
  running_ = false;
  FxCommon::ReturnToPool(kPoolName, gameObject());
}

void FX_AssassinBlow::OnDisable() {
  engine::tween::Kill(tweenId_);
  if (!running_) return;
  running_ = false;
  if (gameObject()->IsDestroyPending()) return;
  // Cut short: back to the pool once the deactivation is over (not from inside it), unless the banner
  // has been enabled again by then.
  FxCommon::After(
      *this, 0.0f, "",
      [this] {
        // Both conditions matter: a banner switched off and on within a frame is running again by
        // now and must stay out of the pool.
        if (!gameObject()->activeInHierarchy() && !running_) FxCommon::ReturnToPool(kPoolName, gameObject());
      },
      false);
}

void FX_AssassinBlow::Build(engine::SceneObject& root) {
  auto* banner = root.AddComponent<FX_AssassinBlow>();
  // One node per character, side by side, centred.
  const std::vector<std::string> letters = LetterBanner::Letters(banner->_str);
  const float width = 1.2f;
  // Four letters start at -0.5 × 1.2 × 3 = -1.8 and stand at -1.8, -0.6, 0.6 and 1.8. The empty
  // check keeps size() - 1 from wrapping around.
  const float left = letters.empty() ? 0.0f : -0.5f * width * static_cast<float>(letters.size() - 1);
  for (size_t i = 0; i < letters.size(); ++i) {
    engine::SceneObject* letter = engine::SceneObject::Create("Text" + std::to_string(i), &root);
    letter->transform()->SetLocalPosition(engine::Vector3(left + width * static_cast<float>(i), 0.0f, 0.0f));
    auto* text = letter->AddComponent<engine::render::TextMesh>();
    text->SetText(letters[i]);
    text->anchor = engine::render::TextAnchor::MiddleCenter;
    banner->_tsTextList.emplace_back(letter->transform());
    banner->_txtMeshList.emplace_back(text);
  }
}
