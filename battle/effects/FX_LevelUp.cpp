/*
 * Plays a letter banner as a chain: an enable calls Init, which hides the letters and schedules
 * their pops, then FadeOut schedules the fades and finally switches the object off. Every tween
 * here shares one id, so a single Kill drops whatever is left of a run. The node list and the text
 * list are parallel, with the same index meaning the same letter.
 */
#include "battle/effects/FX_LevelUp.h"

#include "battle/effects/FxCommon.h"
#include "battle/effects/FxParts.h"
#include "battle/effects/LetterBanner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Text.h"

namespace {

constexpr std::string_view kTag = "FX_LevelUp";

}  // namespace

void FX_LevelUp::Awake() { tweenId_ = FxCommon::TweenId(kTag, *this); }

void FX_LevelUp::Init() {
  // Goes before the reset, so no tween of an earlier run can change the letters afterwards.
  engine::tween::Kill(tweenId_);
  for (size_t i = 0; i < _tsTextList.size(); ++i) {
    if (engine::Transform* node = FxParts::At(_tsTextList, i)) {
      node->SetLocalScale(engine::Vector3::zero());
      node->gameObject()->SetActive(false);
    }
    // Restores the alpha that the previous run faded to 0.
    if (engine::ui::Text* text = FxParts::At(_txtMeshList, i)) text->SetColor(engine::Color::white());
  }
  LetterBanner::Pop(*this, tweenId_, _tsTextList.size(), kHold, [this](size_t i) { PopLetter(i); },
                    [this] { FadeOut(); });
}

void FX_LevelUp::PopLetter(size_t i) {
  engine::Transform* node = FxParts::At(_tsTextList, i);
  if (!node) return;
  node->gameObject()->SetActive(true);
  // The node jumps from scale 0 to 1 and then grows to 1.2, where it stays through the hold.
  node->SetLocalScale(engine::Vector3(kPopScale, kPopScale, kPopScale));
  engine::tween::Scale(node, kEndScale, LetterBanner::kLetterTime).SetId(tweenId_);
}

void FX_LevelUp::FadeOut() {
  const size_t letters = _txtMeshList.size();
  // With 7 letters the last pop comes at 0.9 s, the fades start 1.8 s later at 2.7 s, the last one
  // starts at 3.6 s and the object goes off at 3.9 s.
  LetterBanner::Fade(
      *this, tweenId_, letters, LetterBanner::LastFadeAt(letters) + kOffAfter,
      [this](size_t i) {
        if (engine::ui::Text* text = FxParts::At(_txtMeshList, i)) {
          engine::tween::FadeAlpha(text, 0.0f, LetterBanner::kLetterTime).SetId(tweenId_);
        }
      },
      [this] { gameObject()->SetActive(false); });
}

// Switched off early (its canvas hidden, say): the rest of the run is dropped; the next enable restarts.
void FX_LevelUp::OnDisable() { engine::tween::Kill(tweenId_); }

FX_LevelUp* FX_LevelUp::Build(engine::SceneObject* parent, const std::string& letters) {
  engine::SceneObject* root = engine::SceneObject::CreateUI("LevelUp", parent);
  // Off before the component is added, so the first enable, and with it Init, finds both lists
  // filled.
  root->SetActive(false);
  auto* banner = root->AddComponent<FX_LevelUp>();
  const std::vector<std::string> shown = LetterBanner::Letters(letters);
  for (size_t i = 0; i < shown.size(); ++i) {
    engine::SceneObject* node = engine::SceneObject::CreateUI("Text" + std::to_string(i), root);
    // Letters stand 60 units apart, starting at the root: the third, i = 2, sits at 120.
    node->rectTransform()->SetAnchoredPosition(engine::Vector2(60.0f * static_cast<float>(i), 0.0f));
    auto* text = node->AddComponent<engine::ui::Text>();
    text->SetText(shown[i]);
    banner->_tsTextList.emplace_back(node->transform());
    banner->_txtMeshList.emplace_back(text);
  }
  return banner;
}
