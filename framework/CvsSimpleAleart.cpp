/*
 * Builds the floating-message panel and drives one showing of it with tweens. RegisterPrefab hands
 * Build to the resources under the pool key, and Build wires the child objects into the
 * component's refs. Each showing then needs Init, which resets position and alpha and starts the
 * tweens. The end of the rise is what hands the panel back to the pool.
 */
#include "framework/CvsSimpleAleart.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MNObjectPool.h"

namespace tween = engine::tween;

void CvsSimpleAleart::SetText(std::string txt) {
  if (auto* label = _txtDesc.get()) label->SetText(std::move(txt));
}

void CvsSimpleAleart::Init(float addPosY, float delay) {
  engine::Transform* bg = _tsImgBg.get();
  engine::ui::CanvasGroup* cg = _cg.get();
  // A panel back from the pool must not be pulled back by the tweens of an earlier message.
  tween::Kill(bg);
  tween::Kill(cg);
  if (bg) bg->SetLocalPosition({0.0f, addPosY, 0.0f});
  if (cg) cg->SetAlpha(0.0f);
  tween::FadeAlpha(cg, 1.0f, 0.35f).SetUpdate(true);

  // The callbacks run after Init has returned, when the panel may already be destroyed. A Ref then
  // tests false, where a captured raw pointer would dangle.
  engine::Ref<engine::SceneObject> self(gameObject());
  engine::Ref<engine::ui::CanvasGroup> group(cg);
  // The move is relative to the position set above: addPosY 50 ends at 150. With delay 1 the rise
  // starts at 1.95 s and ends at 2.5 s.
  tween::LocalMoveY(bg, 100.0f, 0.55f)
      .SetRelative(true)
      .SetDelay(delay + 0.95f)
      .SetUpdate(true)
      .OnStart([group] { tween::FadeAlpha(group.get(), 0.0f, 0.5f).SetUpdate(true); })
      .OnComplete([self] {
        // Looked up at completion rather than captured, since the pool may have gone in the
        // meantime.
        MNObjectPool* pool = MNObjectPool::instance.get();
        if (pool && self) pool->PushToPool(kPoolKey, self.get(), nullptr);
      });
}

void CvsSimpleAleart::Build(engine::SceneObject& root) {
  auto* canvas = root.AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = 100;
  auto* cg = root.AddComponent<engine::ui::CanvasGroup>();
  // The message never takes a touch meant for the screen below.
  cg->SetInteractable(false);
  cg->SetBlocksRaycasts(false);
  engine::SceneObject* bg = engine::SceneObject::CreateUI("ImgBg", &root);
  bg->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
  engine::SceneObject* label = engine::SceneObject::CreateUI("TxtDesc", bg);
  auto* text = label->AddComponent<engine::ui::Text>();
  text->SetRaycastTarget(false);
  text->alignment = engine::ui::TextAnchor::MiddleCenter;
  auto* panel = root.AddComponent<CvsSimpleAleart>();
  panel->_tsImgBg = bg->transform();
  panel->_cg = cg;
  panel->_txtDesc = text;
}

void CvsSimpleAleart::RegisterPrefab() { engine::Resources::Register(kPoolKey, Build, true); }
