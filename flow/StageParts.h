#pragma once
// What the lobby's battle is made of, built in code: unit bodies, the monster, hero-pool, effect and drop
// templates the pools copy, and the stage maps. The lobby scene and the test battle build on the same
// functions.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "flow/eMonster.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class MNPool;
class RandomTileSetting;

namespace kelvaris::scenes {

// The children of a unit; the unit component added afterwards finds them.
struct UnitParts {
  std::string skeleton;    // skeleton data by name ("" : no "Skeleton" child)
  float atkRadius = 1.0f;  // < 0: no "AtkColl" child
  float hitRadius = 0.5f;  // < 0: no "HitColl" child
  bool hpBar = true;       // "HpBar" with its fill node "Fill" and a sprite renderer
};
void BuildUnitParts(engine::SceneObject& root, const UnitParts& parts);

// A monster of that kind: its body on the kind's skeleton and an enemy unit; the map sets its strength.
void BuildMonster(engine::SceneObject& root, eMonster kind);
// The kinds the maps spawn (the range markers left out).
const std::vector<eMonster>& MonsterKinds();

// The pooled effects the battle spawns by name.
const std::vector<std::string_view>& EffectNames();
// An effect's template: the effect's own where it has one, else a copy that gives itself back to the
// object pool `life` seconds after each activation.
using TemplateBuilder = std::function<void(engine::SceneObject& root)>;
TemplateBuilder EffectTemplate(std::string_view name, float life);
// The stand-in alone: a copy that gives itself back to the object pool under `name` after `life` seconds.
TemplateBuilder SelfReturningEffect(std::string_view name, float life);
inline constexpr float kEffectLife = 1.0f;

// The pooled area attack: a trigger circle bound to its attack.
void BuildColliderAttack(engine::SceneObject& root);

// Registers `build` as the prefab "Battle/<name>" and adds the pool item `name` copying it (no copies made
// ahead: a copy made ahead would register with the unit registry before the pool switches it off).
void AddPoolTemplate(MNPool& pool, const std::string& name, TemplateBuilder build);
inline constexpr std::string_view kTemplateFolder = "Battle/";

// Every battle template into the lobby's pools: monsters, effects, the area attack and drops into the object
// and monster pools, the arena opponent's hero and companion into the hero pool.
void FillBattlePools(MNPool& objects, MNPool& monsters, MNPool& heroes);

// Fills an inactive map: `tiles` ground tiles 1 apart along x from the origin, `decorations` at y 2,
// `spawnPoints` spawn points at (10 g, 0, 0) and four start points at (±5, ±5); `hero` is the transform
// the tile reveal measures from.
void FillMap(RandomTileSetting& map, int32_t tiles, int32_t decorations, int32_t spawnPoints, engine::Transform* hero);

}  // namespace kelvaris::scenes
