/*
 * Drives a ball that loops around its caster and zaps units in its circle. Each frame Update
 * refreshes the zap graphic, adds to the cooldown, calls Attack once that is full, and moves the
 * ball last. Attack picks the target and measures the distance that UpdateChain uses, and a timer
 * hides the graphic again. Init must run for each use, because Update does nothing without a
 * caster and its transform.
 */
#include "battle/effects/FX_ThunderTrap.h"

#include <cmath>
#include <utility>

#include "battle/effects/FX_ChainLight.h"
#include "battle/effects/FxCommon.h"
#include "battle/effects/FxHitList.h"
#include "battle/units/AtkColl.h"
#include "battle/units/Entity.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"
#include "framework/PushObject.h"
#include "framework/Util.h"

void FX_ThunderTrap::Build(engine::SceneObject& root, std::string_view poolName) {
  engine::SceneObject* circle = engine::SceneObject::Create("AtkColl", &root);
  circle->AddComponent<engine::CircleCollider2D>()->SetRadius(kTemplateRadius);
  auto* atkColl = circle->AddComponent<AtkColl>();
  engine::SceneObject* chain = engine::SceneObject::Create("FxChain", &root);
  chain->SetActive(false);
  auto* push = root.AddComponent<PushObject>();
  push->_name = std::string(poolName);
  push->_destroyDelay = kTemplateLife;
  auto* trap = root.AddComponent<FX_ThunderTrap>();
  trap->_atkColl = atkColl;
  trap->_tsFxChain = chain->transform();
}

void FX_ThunderTrap::Init(Entity* entity, std::shared_ptr<const SpecSkillMetaData> row) {
  // Built on the first Init and kept, since the id depends only on the component; a reused copy
  // can then kill its own old timer.
  if (zapId_.empty()) zapId_ = FxCommon::TweenId(FxCommon::kTagThunderTrap, *this);
  _target.reset();
  _specSkillData = std::move(row);
  engine::tween::Kill(zapId_);
  // With _target cleared, UpdateChain leaves this zero scale alone until the next zap, so a
  // graphic still active from the last use does not show.
  if (engine::Transform* chain = _tsFxChain.get()) chain->SetLocalScale({0, 0, 0});
  _entity = entity;
  if (AtkColl* circle = _atkColl.get()) circle->Init(entity);
  _attackCool = 0.0f;
  _transform = transform();
  _tsHero = entity ? entity->transform() : nullptr;
}

void FX_ThunderTrap::Update() {
  Entity* caster = _entity.get();
  if (caster && !caster->gameObject()->activeInHierarchy()) {
    gameObject()->SetActive(false);
    return;
  }
  engine::Transform* hero = _tsHero.get();
  if (!hero || !_transform || !caster) return;
  UpdateChain();
  const float dt = engine::Time::deltaTime();
  _attackCool += dt;
  if (_attackCool >= _attackCoolMax) Attack();
  UpdateHomingMove(dt);
}

void FX_ThunderTrap::Attack() {
  AtkColl* circle = _atkColl.get();
  Entity* caster = _entity.get();
  if (!circle || !caster) return;
  // Holds raw pointers that are valid for this call only, so it is refilled each time; references
  // to units that are gone are skipped.
  inside_.clear();
  for (const engine::Ref<Entity>& ref : circle->GetEntityList()) {
    if (Entity* unit = ref.get()) inside_.push_back(unit);
  }
  if (inside_.empty()) return;

  // The excess is dropped: a zap at 0.52 s with a limit of 0.5 starts again from 0, not 0.02.
  _attackCool = 0.0f;
  ShowChain(false);
  ShowChain(true);
  // With the template values the graphic is hidden after 0.35 s, before the next zap can come at
  // 0.5 s.
  FxCommon::After(*this, kZapShown, zapId_, [this] { ShowChain(false); });

  const int pick = engine::Random::Default().Range(0, static_cast<int>(inside_.size()));
  Entity* unit = inside_[static_cast<size_t>(pick)];
  _target = unit;
  const engine::Vector3 at = unit->GetCenterPosition();
  const engine::Vector3 self = transform()->position();
  const float dx = at.x - self.x;
  const float dy = at.y - self.y;
  // Measured in x and y only; offsets of 3 and 4 give a graphic scale of 5.
  _tempDistance = std::sqrt(dx * dx + dy * dy);
  // Needed again here because Update made its own call before this target was chosen.
  UpdateChain();

  engine::SceneObject* fx = kelvaris::Util::StartFX(at, engine::Vector3::one(), FX_ChainLight::kPoolName, 1, nullptr);
  FX_ChainLight* link = fx ? fx->GetComponent<FX_ChainLight>() : nullptr;
  if (!link) {
    Debug::LogWarning("FX_ThunderTrap: the object pool gives no chain link; the zap starts no chain");
    return;
  }
  link->Init(caster, unit, std::make_shared<FxHitList>(), _specSkillData);
}

void FX_ThunderTrap::UpdateChain() {
  Entity* target = _target.get();
  engine::Transform* chain = _tsFxChain.get();
  if (!target || !chain || !ChainShown()) return;
  FxCommon::FaceToward(*chain, target->GetCenterPosition());
  chain->SetLocalScale({_tempDistance, _tempDistance, _tempDistance});
}

void FX_ThunderTrap::UpdateHomingMove(float dt) {
  engine::Transform* hero = _tsHero.get();
  engine::Transform* self = _transform.get();
  if (!hero || !self) return;
  // At speed 6 and 360 degrees per second the turning radius is 6 / 2π, about 0.95, so the ball
  // loops around the caster and does not settle on it.
  FxCommon::SteerAndAdvance(*self, hero->position(), _angle, _moveSpd, dt);
}

void FX_ThunderTrap::RemoveObject() {
  if (engine::SceneObject* obj = gameObject()) FxCommon::ReturnByPushObject(obj);
}

bool FX_ThunderTrap::ChainShown() const {
  engine::Transform* chain = _tsFxChain.get();
  return chain && chain->gameObject()->activeSelf();
}

void FX_ThunderTrap::ShowChain(bool show) {
  if (engine::Transform* chain = _tsFxChain.get()) chain->gameObject()->SetActive(show);
}
