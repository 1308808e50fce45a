/*
 * Assembles battle objects from components in code and hands these recipes to the object pools
 * under fixed names. FillBattlePools goes through the effect and monster lists, gets a builder for
 * each entry and passes it to AddPoolTemplate, which registers it as a resource and makes sure the
 * pool has an item pointing at that resource. The unit builders attach the child nodes through
 * BuildUnitParts first and add the unit component after them, an order that has to stay. FillMap
 * works apart from the pools: it creates a map's nodes directly and stores their transforms in the
 * map.
 */
#include "flow/StageParts.h"

#include <map>
#include <memory>

#include "battle/effects/AssassinKnifeBlades.h"
#include "battle/effects/ColliderAttack.h"
#include "battle/effects/DamageText.h"
#include "battle/effects/FX_AssassinBlow.h"
#include "battle/effects/FX_AssassinProjectile.h"
#include "battle/effects/FX_BlossomSlash.h"
#include "battle/effects/FX_ChainLight.h"
#include "battle/effects/FX_FireBall.h"
#include "battle/effects/FX_FireBoom.h"
#include "battle/effects/FX_FireMeteor.h"
#include "battle/effects/FX_FireOrb.h"
#include "battle/effects/FX_FireOrbArrow.h"
#include "battle/effects/FX_FireSpear.h"
#include "battle/effects/FX_FireTornado.h"
#include "battle/effects/FX_RollSlash.h"
#include "battle/effects/FX_ThunderStroke.h"
#include "battle/effects/FX_ThunderTrap.h"
#include "battle/loot/DropCoin.h"
#include "battle/loot/DropEqItem.h"
#include "battle/loot/UIDropCoin.h"
#include "battle/loot/UIDropJewel.h"
#include "battle/loot/UI_DropPetStone.h"
#include "battle/units/AIEntity.h"
#include "battle/units/AtkColl.h"
#include "battle/units/EnemyEntity.h"
#include "battle/units/HitColl.h"
#include "battle/units/HpBar.h"
#include "battle/units/PetEntity.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/EnumNames.h"
#include "flow/RandomTileSetting.h"
#include "framework/MNPool.h"
#include "framework/PooledObject.h"
#include "framework/PushObject.h"

namespace kelvaris::scenes {

using engine::SceneObject;

void BuildUnitParts(SceneObject& root, const UnitParts& parts) {
  if (parts.hpBar) {
    SceneObject* bar = SceneObject::Create("HpBar", &root);
    bar->transform()->SetLocalPosition({0, 1.5f, 0});
    auto* hpBar = bar->AddComponent<HpBar>();
    SceneObject* fill = SceneObject::Create("Fill", bar);
    // HpBar sits on the outer node while the picture is on the child, so both references are wired
    // by hand here; the bar's own node has no renderer.
    hpBar->_tsHpBar = fill->transform();
    hpBar->_sprRender = fill->AddComponent<engine::render::SpriteRenderer>();
    auto sprite = [](std::string name) {
      auto made = std::make_shared<engine::render::Sprite>();
      made->name = std::move(name);
      return made;
    };
    // Index 0 holds the "hpbar_my" sprite and index 1 the "hpbar_enemy" one, so keep this order.
    // The sprites carry nothing but a name.
    hpBar->_sprHpBarList = {sprite("hpbar_my"), sprite("hpbar_enemy")};
  }
  if (!parts.skeleton.empty()) {
    SceneObject* child = SceneObject::Create("Skeleton", &root);
    auto* sk = child->AddComponent<engine::SkeletonAnimation>();
    child->AddComponent<engine::render::MeshRenderer>();
    // The MeshRenderer is already in place when the skeleton initialises. If the data is not
    // accepted, Initialize is skipped and the "Skeleton" child stays with both components but
    // without a set-up skeleton; the rest of the unit is still built.
    if (sk->SetSkeletonData(parts.skeleton)) sk->Initialize(true);
  }
  // Zero passes this test: a radius of 0 still creates the child with a zero-radius circle, and
  // only a negative value leaves it out. The hit circle below follows the same rule.
  if (parts.atkRadius >= 0.0f) {
    SceneObject* child = SceneObject::Create("AtkColl", &root);
    child->AddComponent<engine::CircleCollider2D>()->SetRadius(parts.atkRadius);
    child->AddComponent<AtkColl>();
  }
  if (parts.hitRadius >= 0.0f) {
    SceneObject* child = SceneObject::Create("HitColl", &root);
    child->AddComponent<engine::CircleCollider2D>()->SetRadius(parts.hitRadius);
    child->AddComponent<HitColl>();
  }
}

const std::vector<eMonster>& MonsterKinds() {
  // Built on the first call and shared by reference afterwards. A kind added to the enum must be
  // added here as well, or FillBattlePools registers no monster template for it.
  static const std::vector<eMonster> kinds = {eMonster::Reaper,       eMonster::Gargoyle,
                                              eMonster::SkelMini,     eMonster::OrcBomber,
                                              eMonster::Orc,          eMonster::Skl,
                                              eMonster::Bat,          eMonster::Tauren,
                                              eMonster::Boss_OrcKing, eMonster::Boss_WolfRider,
                                              eMonster::Boss_Golem,   eMonster::Boss_DarkKnight,
                                              eMonster::Boss_Queen,   eMonster::Boss_OrcKing2,
                                              eMonster::Cow};
  return kinds;
}

void BuildMonster(SceneObject& root, eMonster kind) {
  // Both bounds are exclusive because the markers themselves are not monsters. Boss_OrcKing (10)
  // lies between 9 and 16 and is a boss; Cow (17) lies past BossEnd, so it gets the ordinary radii
  // of 1.0 and 0.5 and the speed of 1.5.
  const bool boss = kind > eMonster::BossStart && kind < eMonster::BossEnd;
  // The enumerator's name doubles as the skeleton name here and as the pool key in
  // FillBattlePools, so renaming a kind changes both lookups. hpBar is not mentioned and keeps its
  // default of true.
  BuildUnitParts(
      root,
      {.skeleton = engine::text::EnumToString(kind), .atkRadius = boss ? 1.5f : 1.0f, .hitRadius = boss ? 0.8f : 0.5f});
  auto* unit = root.AddComponent<EnemyEntity>();
  unit->_teamType = eTeamType::Enemy;
  unit->_unitType = boss ? eUnitType::Boss : eUnitType::Unit;
  // Awake from anywhere on the map: the stage line walks into its groups.
  unit->_awakeRange = 100;
  unit->_stats._moveSpeed = boss ? 1.0f : 1.5f;
  unit->_stats._atkSpeed = 1.0f;
  unit->_stats._idleAniSpeed = 1.0f;
}

// Listing a name here is enough to give it a pool item: EffectTemplate falls back to the timed
// template for names it has no builder for.
const std::vector<std::string_view>& EffectNames() {
  // clang-format off
  static const std::vector<std::string_view> names = {
      "FX_AssassinBlow", "FX_AssassinBlowHit", "FX_AssassinKnifeBlades", "FX_AssassinProjectile",
      "FX_AssassinProjectileHit", "FX_AssassinSpear", "FX_AssassinSpear2", "FX_BlackHide", "FX_BlackSlash",
      "FX_BlossomSlash", "FX_ChainLight", "FX_FireBall", "FX_FireBallHit", "FX_FireBoom", "FX_FireBoom2",
      "FX_FireBoom_Coll", "FX_FireDash", "FX_FireDashSlash", "FX_FireMeteor", "FX_FireOrb", "FX_FireOrb2",
      "FX_FireOrbArrow", "FX_FireTornado", "FX_Heal", "FX_ManaHeal", "FX_MeteorBoom", "FX_RollSlash",
      "FX_Skill_Start", "FX_StunStar", "FX_ThunderDash", "FX_ThunderSpeedHit", "FX_ThunderStroke",
      "FX_ThunderTrap", "Ui_CoinGoal"};
  // clang-format on
  return names;
}

TemplateBuilder EffectTemplate(std::string_view name, float life) {
  // The lambdas bind a pool name where one Build function serves two variants, such as the plain
  // and the enhanced orb. The keys are views, so they must refer to text that lives as long as
  // this static map, as literals do.
  static const std::map<std::string_view, TemplateBuilder, std::less<>> own = {
      {FX_AssassinBlow::kPoolName, FX_AssassinBlow::Build},
      {"FX_AssassinKnifeBlades", AssassinKnifeBlades::Build},
      {FX_AssassinProjectile::kPoolName, FX_AssassinProjectile::Build},
      {FX_BlossomSlash::kPoolName, FX_BlossomSlash::Build},
      {FX_FireBall::kPoolName, FX_FireBall::Build},
      {FX_FireOrbArrow::kPoolName, FX_FireOrbArrow::Build},
      {FX_FireSpear::kPoolName, FX_FireSpear::Build},
      {FX_FireMeteor::kPoolName, FX_FireMeteor::Build},
      {FX_FireTornado::kPoolName, FX_FireTornado::Build},
      {FX_RollSlash::kPoolName, FX_RollSlash::Build},
      {FX_ChainLight::kPoolName, FX_ChainLight::Build},
      {FX_ThunderStroke::kPoolName, FX_ThunderStroke::Build},
      {FX_ThunderTrap::kPoolName, [](SceneObject& root) { FX_ThunderTrap::Build(root); }},
      {FX_FireOrb::kPoolName, [](SceneObject& root) { FX_FireOrb::Build(root, FX_FireOrb::kPoolName); }},
      {FX_FireOrb::kEnhancedPoolName,
       [](SceneObject& root) { FX_FireOrb::Build(root, FX_FireOrb::kEnhancedPoolName); }},
      {FX_FireBoom::kPoolName, [](SceneObject& root) { FX_FireBoom::Build(root, FX_FireBoom::kPoolName); }},
      {FX_FireBoom::kEnhancedPoolName,
       [](SceneObject& root) { FX_FireBoom::Build(root, FX_FireBoom::kEnhancedPoolName); }},
  };
  // With a builder of its own, the effect ignores `life`; the value reaches only the fallback, so
  // changing kEffectLife does not alter the effects in the map through this call.
  if (auto it = own.find(name); it != own.end()) return it->second;
  return SelfReturningEffect(name, life);
}

TemplateBuilder SelfReturningEffect(std::string_view name, float life) {
  // The name is copied into a string because the builder can outlive the text behind the view.
  // Each run of the builder then gives its object the same name and delay.
  return [name = std::string(name), life](SceneObject& root) {
    auto* push = root.AddComponent<PushObject>();
    push->_name = name;
    push->_destroyDelay = life;
  };
}

void BuildColliderAttack(SceneObject& root) {
  // The circle goes on before AtkColl, as it does in BuildUnitParts. All three components share
  // the root here, so the attack is handed its AtkColl directly instead of through a child node.
  root.AddComponent<engine::CircleCollider2D>();
  auto* circle = root.AddComponent<AtkColl>();
  root.AddComponent<ColliderAttack>()->_atkColl = circle;
}

void AddPoolTemplate(MNPool& pool, const std::string& name, TemplateBuilder build) {
  // The folder prefix belongs to the resource path only; the pool key stays bare. "ScareCrow" is
  // registered as "Battle/ScareCrow" but requested from the pool as "ScareCrow".
  const std::string path = std::string(kTemplateFolder) + name;
  engine::Resources::Register(path, std::move(build));
  // The check makes repeated calls harmless to the pool: a second call with the same name
  // registers the builder again but keeps the existing item, along with whatever copies it holds.
  if (!pool.GetPoolItem(name)) pool.AddPoolItem(std::make_shared<PooledObject>(name, path, 0));
}

void FillBattlePools(MNPool& objects, MNPool& monsters, MNPool& heroes) {
  for (std::string_view name : EffectNames()) {
    AddPoolTemplate(objects, std::string(name), EffectTemplate(name, kEffectLife));
  }
  // The spear is added outside the EffectNames loop, with its builder passed directly, so it does
  // not depend on being listed there.
  AddPoolTemplate(objects, std::string(FX_FireSpear::kPoolName), FX_FireSpear::Build);
  AddPoolTemplate(objects, std::string(ColliderAttack::kPoolName), BuildColliderAttack);
  AddPoolTemplate(objects, DropCoin::kPoolName, [](SceneObject& root) { root.AddComponent<DropCoin>(); });
  AddPoolTemplate(objects, UIDropCoin::kPoolName, [](SceneObject& root) { root.AddComponent<UIDropCoin>(); });
  AddPoolTemplate(objects, UIDropJewel::kPoolName, [](SceneObject& root) { root.AddComponent<UIDropJewel>(); });
  AddPoolTemplate(objects, UI_DropPetStone::kPoolName, [](SceneObject& root) { root.AddComponent<UI_DropPetStone>(); });
  AddPoolTemplate(objects, DropEqItem::kWorldPoolName, [](SceneObject& root) { root.AddComponent<DropEqItem>(); });
  // World and UI drops share one component but use separate pools, since the flag is set while the
  // template is built and a copy from one pool must not turn up as the other sort.
  AddPoolTemplate(objects, DropEqItem::kUiPoolName,
                  [](SceneObject& root) { root.AddComponent<DropEqItem>()->_isUI = true; });

  for (eMonster kind : MonsterKinds()) {
    // `kind` is captured by value because the builder is kept after the loop variable is gone; a
    // reference would dangle.
    AddPoolTemplate(monsters, engine::text::EnumToString(kind),
                    [kind](SceneObject& root) { BuildMonster(root, kind); });
  }
  // The training dummy: the map writes its HP and damage.
  AddPoolTemplate(monsters, "ScareCrow", [](SceneObject& root) {
    // Only the skeleton is given, so the default radii of 1.0 and 0.5 and the HP bar apply. Unlike
    // BuildMonster, nothing here sets the awake range or the speeds.
    BuildUnitParts(root, {.skeleton = "ScareCrow"});
    auto* unit = root.AddComponent<EnemyEntity>();
    unit->_teamType = eTeamType::Enemy;
    unit->_unitType = eUnitType::Unit;
  });
  AddPoolTemplate(heroes, "AIHero", [](SceneObject& root) {
    BuildUnitParts(root, {.skeleton = "hero_0"});
    auto* ai = root.AddComponent<AIEntity>();
    ai->_teamType = eTeamType::AI;
    ai->_unitType = eUnitType::Hero;
  });
  // The pet gets no BuildUnitParts call, hence no skeleton, HP bar or collider children from this
  // template.
  AddPoolTemplate(heroes, "Pet_20", [](SceneObject& root) { root.AddComponent<PetEntity>(); });
}

void FillMap(RandomTileSetting& map, int32_t tiles, int32_t decorations, int32_t spawnPoints, engine::Transform* hero) {
  SceneObject* root = map.gameObject();
  auto child = [](const char* name, SceneObject* parent, engine::Vector3 at) {
    SceneObject* obj = SceneObject::Create(name, parent);
    obj->transform()->SetPosition(at);
    return obj;
  };
  SceneObject* ground = child("CenterTiles", root, {});
  // Three tiles land at x 0, 1 and 2. A count of zero or less skips the loop, yet the
  // "CenterTiles" root is still created, so the map receives a root in either case.
  for (int32_t i = 0; i < tiles; ++i) {
    child("Tile", ground, {static_cast<float>(i), 0, 0})->AddComponent<engine::render::SpriteRenderer>();
  }
  SceneObject* objects = child("ObjTiles", root, {});
  for (int32_t i = 0; i < decorations; ++i) {
    child("Obj", objects, {static_cast<float>(i), 2, 0})->AddComponent<engine::render::SpriteRenderer>();
  }
  map._centerTilesRoot = ground->transform();
  map._objTilesRoot = objects->transform();
  for (int32_t g = 0; g < spawnPoints; ++g) {
    // Points are appended in walking order: three of them stand at x 0, 10 and 20. Calling FillMap
    // twice on one map would lengthen this list and the start list, while the two tile roots would
    // simply be replaced.
    map._tsPosList.emplace_back(child("SpawnPos", root, {10.0f * static_cast<float>(g), 0, 0})->transform());
  }
  for (engine::Vector3 at :
       {engine::Vector3(-5, 5, 0), engine::Vector3(5, 5, 0), engine::Vector3(-5, -5, 0), engine::Vector3(5, -5, 0)}) {
    map._tsStartPos.emplace_back(child("StartPos", root, at)->transform());
  }
  map._tsHero = hero;
}

}  // namespace kelvaris::scenes
