/*
 * Registers the templates for three thunder effects in a battle scene's object pool, each under
 * the pool name its own effect class declares.
 */
#include "testing/ThunderEffects.h"

#include <string>

#include "battle/effects/FX_ChainLight.h"
#include "battle/effects/FX_ThunderStroke.h"
#include "battle/effects/FX_ThunderTrap.h"
#include "engine/core/SceneObject.h"
#include "framework/MNObjectPool.h"
#include "testing/BattleScene.h"

namespace kelvaris::testing {

void UseThunderEffects(BattleScene& scene) {
  MNPool& pool = *scene.objectPool;
  scene.AddTemplate(pool, std::string(FX_ChainLight::kPoolName), FX_ChainLight::Build);
  scene.AddTemplate(pool, std::string(FX_ThunderStroke::kPoolName), FX_ThunderStroke::Build);
  // The wrapper passes the root alone and returns nothing, whatever else Build's signature may
  // allow.
  scene.AddTemplate(pool, std::string(FX_ThunderTrap::kPoolName),
                    [](engine::SceneObject& root) { FX_ThunderTrap::Build(root); });
}

}  // namespace kelvaris::testing
