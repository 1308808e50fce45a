#include "testing/FireEffects.h"

#include <string>

#include "battle/effects/FX_FireBall.h"
#include "battle/effects/FX_FireBoom.h"
#include "battle/effects/FX_FireMeteor.h"
#include "battle/effects/FX_FireOrb.h"
#include "battle/effects/FX_FireOrbArrow.h"
#include "battle/effects/FX_FireSpear.h"
#include "battle/effects/FX_FireTornado.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "framework/MNObjectPool.h"
#include "framework/MNSound.h"
#include "testing/BattleScene.h"

namespace kelvaris::testing {

void UseFireEffects(BattleScene& scene) {
  MNPool& pool = *scene.objectPool;
  scene.AddTemplate(pool, std::string(FX_FireBall::kPoolName), FX_FireBall::Build);
  scene.AddTemplate(pool, std::string(FX_FireOrbArrow::kPoolName), FX_FireOrbArrow::Build);
  scene.AddTemplate(pool, std::string(FX_FireSpear::kPoolName), FX_FireSpear::Build);
  // The normal and the enhanced orb share one builder, which is told by name which of them to
  // build. The lambda captures the name by value, because it can run long after the loop variable
  // is gone.
  for (std::string_view name : {FX_FireOrb::kPoolName, FX_FireOrb::kEnhancedPoolName}) {
    scene.AddTemplate(pool, std::string(name), [name](engine::SceneObject& root) { FX_FireOrb::Build(root, name); });
  }
  for (std::string_view name : {FX_FireBoom::kPoolName, FX_FireBoom::kEnhancedPoolName}) {
    scene.AddTemplate(pool, std::string(name), [name](engine::SceneObject& root) { FX_FireBoom::Build(root, name); });
  }
  scene.AddTemplate(pool, std::string(FX_FireMeteor::kPoolName), FX_FireMeteor::Build);
  scene.AddTemplate(pool, std::string(FX_FireTornado::kPoolName), FX_FireTornado::Build);
}

void UseEffectSound() {
  engine::audio::AudioClips::LoadListFile(std::string(KELVARIS_SOURCE_DIR) + "/content/sounds.list");
  engine::SceneObject* obj = engine::SceneObject::Create("MNSound");
  // Kept inactive while it is put together, so that MNSound does not wake before its effect source
  // is assigned.
  obj->SetActive(false);
  auto* sound = obj->AddComponent<MNSound>();
  sound->_cloneAudio = engine::SceneObject::Create("Eff", obj)->AddComponent<engine::audio::AudioSource>();
  obj->SetActive(true);
}

}  // namespace kelvaris::testing
