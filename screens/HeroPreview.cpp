/*
 * Points a preview at a hero's skeleton data and skin, then rebuilds it; both are set before
 * Initialize, which builds from them.
 */
#include "screens/HeroPreview.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/SceneObject.h"
#include "framework/IndexGuard.h"
#include "framework/MNRes.h"

namespace kelvaris::screens {

void ShowHeroPreview(engine::SkeletonGraphic* skeleton, int32_t hero) {
  MNRes* res = MNRes::ins.get();
  if (!skeleton || !res) return;
  const int32_t shown = IndexGuard::Hero(hero);
  skeleton->SetSkeletonData(res->GetHeroSkeleton(shown));
  skeleton->initialSkinName = shown == 0 ? "03" : "01";
  skeleton->Clear();
  skeleton->Initialize(true);
  engine::SceneObject* preview = skeleton->gameObject();
  // Toggling is limited to an active preview, so a hidden one stays hidden.
  if (preview->activeSelf()) {
    preview->SetActive(false);
    preview->SetActive(true);
  }
}

}  // namespace kelvaris::screens
