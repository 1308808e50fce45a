/*
 * Shows a gained amount in a popup that hides itself after a delay. RegisterPrefab files Build
 * under kPath, which ShowPop needs in order to instantiate a copy. ShowPop then passes the amount
 * to Show, which starts the opening animation, fills the labels and schedules the hide.
 */
#include "battle/feedback/ExpGetPop.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanguageID.h"
#include "framework/LanguageManager.h"
#include "framework/Run.h"

namespace {

// Above every screen canvas, as the other popups.
constexpr int kPopupSortingOrder = 100;

engine::ui::Text* Label(const char* name, engine::SceneObject* parent, engine::Vector2 position) {
  engine::SceneObject* o = engine::SceneObject::CreateUI(name, parent);
  o->rectTransform()->SetSizeDelta({400.0f, 80.0f});
  o->rectTransform()->SetAnchoredPosition(position);
  auto* text = o->AddComponent<engine::ui::Text>();
  // A label that took raycasts would stop touches that the body lets through.
  text->SetRaycastTarget(false);
  return text;
}

}  // namespace

ExpGetPop* ExpGetPop::ShowPop(int32_t amount) {
  auto* pop = GetInstantiateComponent<ExpGetPop>(kPath);
  if (!pop) return nullptr;
  pop->Show(amount);
  return pop;
}

void ExpGetPop::Show(int32_t amount) {
  UEPopup::Show(DEFAULT_TWEEN_DURATION, true);
  const std::string text = "x" + std::to_string(amount);
  if (auto lm = LanguageManager::Instance()) {
    lm->SetText(titleText.get(), LanguageID::local_414);
    lm->SetText(expAmountText.get(), text);
  } else {
    Debug::LogWarning("ExpGetPop: no language manager for the title");
    // Without the manager only the amount is written, since it needs no translation; the title
    // keeps the text it had.
    if (auto* label = expAmountText.get()) label->SetText(text);
  }
  // On the game clock: a paused game keeps the popup up.
  Run::After(kShowSeconds, [self = engine::Ref<ExpGetPop>(this)] {
    // The popup can be destroyed before the delay ends; the captured reference then yields null
    // and nothing is hidden.
    if (ExpGetPop* pop = self.get()) pop->Hide(DEFAULT_TWEEN_DURATION, true);
  });
}

void ExpGetPop::Build(engine::SceneObject& root) {
  root.AddComponent<engine::ui::Canvas>()->sortingOrder = kPopupSortingOrder;
  auto* pop = root.AddComponent<ExpGetPop>();
  engine::SceneObject* body = engine::SceneObject::CreateUI("Body", &root);
  body->rectTransform()->SetSizeDelta({460.0f, 200.0f});
  body->AddComponent<engine::ui::CanvasGroup>();
  // A notice only: touches go through to the screen below.
  body->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
  pop->popBody = body->rectTransform();
  // The offsets 40 and -40 put the labels 80 apart, exactly their height, so they meet without
  // overlapping.
  pop->titleText = Label("Title", body, {0.0f, 40.0f});
  pop->expAmountText = Label("Amount", body, {0.0f, -40.0f});
}

void ExpGetPop::RegisterPrefab() { engine::Resources::Register(std::string(kPath), Build, true); }
