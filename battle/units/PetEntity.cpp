/*
 * Keeps a companion in step with its pet row and its hero. RefreshPet binds the row and rebuilds
 * the skeleton; until it has run with a row, counters, gauges and proc effects do nothing. Each
 * Update then walks, counts the second and redraws the gauge, in that order, so a new count shows
 * in the frame that wrote it. Counts are stored in LocalPrefsEx and buff amounts are read from the
 * hero, so the companion keeps only its one-second timer. The two fades share one tween id, so
 * starting either stops the other.
 */
#include "battle/units/PetEntity.h"

#include <algorithm>
#include <optional>
#include <string>

#include "battle/units/HeroEntity.h"
#include "data/player/MNData.h"
#include "data/player/SSPetData.h"
#include "data/spec/SpecPetMetaData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector2.h"
#include "engine/num/Num.h"
#include "engine/text/EnumNames.h"
#include "engine/tween/Tween.h"
#include "flow/MNGame.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNRes.h"
#include "framework/Util.h"

namespace {

constexpr float kFade = 0.5f;
constexpr float kSpeedBelowHero = 0.5f;
constexpr int32_t kPetCool15 = 15;
constexpr int32_t kPetCool18 = 18;
constexpr int32_t kPetDamageBuff = 13;
constexpr int32_t kPetSpeedBuff = 14;

// An empty reference is skipped, so callers need not check for parts a template leaves out.
void Show(const engine::Ref<engine::SceneObject>& obj, bool show) {
  if (engine::SceneObject* o = obj.get()) o->SetActive(show);
}

// The player's own record of pet id when it is equipped; the counters belong to the player alone.
MNData::PetPtr PlayerPet(int32_t id) {
  // With no player store the answer is the same as for a pet that is not equipped.
  MNData* data = MNData::ins.get();
  return data ? data->GetEqPetData(id) : nullptr;
}

// Depth is left out: points that differ only in z are at distance 0.
float PlanarDistance(engine::Vector3 a, engine::Vector3 b) {
  return engine::Vector2::Distance(engine::Vector2(a.x, a.y), engine::Vector2(b.x, b.y));
}

}  // namespace

void PetEntity::Awake() {
  engine::SceneObject* self = gameObject();
  if (engine::SceneObject* root = self->FindChild("Root")) _tsRoot = root->transform();
  if (engine::SceneObject* center = self->FindChild("CenterPos")) _tsCenter = center->transform();
  _transform = transform();
}

const std::string& PetEntity::FadeTweenId() {
  // The instance id keeps companions apart, so killing one's fade leaves another's running.
  if (fadeTweenId_.empty()) fadeTweenId_ = "INTRO_COLOR_FADE" + std::to_string(GetInstanceID());
  return fadeTweenId_;
}

void PetEntity::RefreshPet(std::shared_ptr<const SpecPetMetaData> row, HeroEntity* hero) {
  if (!row) {
    gameObject()->SetActive(false);
    return;
  }
  _hero = hero;
  // Both start hidden on each binding. The gauge returns with the first counted second in
  // AdvanceCounter, the marker with the next UpdateGauges.
  Show(_goSkillCoolRoot, false);
  Show(_goAtkBuffRoot, false);
  _specPet = std::move(row);
  if (hero) _moveSpd = hero->GetMoveSpeed() - kSpeedBelowHero;
  gameObject()->SetActive(true);
  const float s = _specPet->scaleIngame;
  if (engine::SkeletonAnimation* sk = skeleton.get()) sk->transform()->SetLocalScale(engine::Vector3(s, s, s));
  const float f = _specPet->scaleFx;
  if (engine::SceneObject* fx = _fxRoot.get()) fx->transform()->SetLocalScale(engine::Vector3(f, f, f));
  // Grade 2 shows entry 1 alone; a grade beyond the list shows no background.
  for (size_t i = 0; i < _fxGradeBg.size(); ++i) Show(_fxGradeBg[i], _specPet->grade == static_cast<int32_t>(i) + 1);

  engine::SkeletonAnimation* sk = skeleton.get();
  if (!sk) return;
  std::shared_ptr<const engine::SkeletonData> data;
  if (MNRes* res = MNRes::ins.get()) data = res->GetPetSkeleton(_specPet->id);
  if (data) {
    sk->SetSkeletonData(std::move(data));
  } else {
    Debug::LogWarning("PetEntity: no skeleton for pet " + std::to_string(_specPet->id));
  }
  // The highest skin wins: a skeleton with "01" and "02" gets "02". If it has none of the three,
  // initialSkinName stays as it is.
  for (const char* skin : {"03", "02", "01"}) {
    if (sk->HasSkin(skin)) {
      sk->initialSkinName = skin;
      break;
    }
  }
  // The rebuild comes after the skin choice, so that the new skeleton is built with it.
  sk->Clear();
  sk->Initialize(true);
  // The rebuilt skeleton plays nothing yet: the next step must start its animation again.
  _myState = eState::None;
}

void PetEntity::Update() {
  HeroEntity* hero = _hero.get();
  // Returning here also skips the timer, so a freeze pauses the count and keeps the part of a
  // second already gathered.
  if (!MNGame::ins || !hero || hero->_curState == eState::Freeze) {
    SetAnimation(eState::Idle, true);
    return;
  }
  const float dt = engine::Time::deltaTime();
  if (engine::Transform* target = _target.get()) {
    engine::Transform* self = transform();
    const engine::Vector3 to = target->position();
    if (PlanarDistance(self->position(), to) <= _distanceRange) {
      SetAnimation(eState::Idle, true);
    } else {
      SetAnimation(eState::Move, true);
      _moveSpd = hero->GetMoveSpeed() - kSpeedBelowHero;
      // The range is judged on x and y, but the step goes along all three coordinates and ends on
      // the target at the latest.
      self->SetPosition(engine::Vector3::MoveTowards(self->position(), to, dt * _moveSpd));
    }
    if (engine::Transform* root = _tsRoot.get()) {
      // The position is read after the step. A companion to the right of its target is mirrored;
      // equal x faces right.
      root->SetLocalScale(self->position().x > to.x ? engine::Vector3(-1, 1, 1) : engine::Vector3(1, 1, 1));
    }
  }

  _coolTime += dt;
  if (_coolTime >= 1.0f) {
    // Starting again from 0 means one frame counts one second at most, however long it lasted.
    _coolTime = 0;
    AdvanceCounter();
  }
  UpdateGauges();
}

void PetEntity::AdvanceCounter() {
  if (!_specPet) return;
  if (_specPet->id == kPetCool15 && PlayerPet(kPetCool15)) {
    Show(_goSkillCoolRoot, true);
    // A missing key reads as 30, so the sum 31 is cut back to 30 and the pet starts ready; a
    // stored 12 becomes 13.
    const int32_t c = LocalPrefsEx::getInt(kCoolKey15, kCoolMax15) + 1;
    LocalPrefsEx::setInt(kCoolKey15, std::min(c, kCoolMax15));
  } else if (_specPet->id == kPetCool18) {
    if (MNData::PetPtr pet = PlayerPet(kPetCool18)) {
      Show(_goSkillCoolRoot, true);
      // The limit is the equipped pet's own value: with 5, a stored 3 becomes 4, and a stored 9
      // drops to 5.
      const int32_t max = engine::num::ToInt32(pet->GetPetValue());
      int32_t c = LocalPrefsEx::getInt(kCoolKey18, max) + 1;
      if (c >= max) c = max;
      LocalPrefsEx::setInt(kCoolKey18, c);
    }
  }
}

void PetEntity::UpdateGauges() {
  if (!_specPet) return;
  engine::SceneObject* gauge = _goSkillCoolRoot.get();
  if (gauge && gauge->activeInHierarchy()) {
    // Stays empty when pet 18 is no longer equipped; the bar then keeps its last scale.
    std::optional<float> fill;
    if (_specPet->id == kPetCool18) {
      if (MNData::PetPtr pet = PlayerPet(kPetCool18)) {
        const float v = pet->GetPetValue();
        const int32_t c = LocalPrefsEx::getInt(kCoolKey18, engine::num::ToInt32(v));
        // A pet of value 0 has nothing to wait for.
        fill = v > 0 ? static_cast<float>(c) / v : 1.0f;
      }
    } else if (_specPet->id == kPetCool15) {
      fill = static_cast<float>(LocalPrefsEx::getInt(kCoolKey15, kCoolMax15)) / static_cast<float>(kCoolMax15);
    }
    if (engine::Transform* bar = _tsSkillCool.get(); bar && fill) bar->SetLocalScale(engine::Vector3(*fill, 1, 0));
  }
  if (HeroEntity* hero = _hero.get()) {
    // Checked every frame, so the marker goes out as soon as the hero's amount is back at 0.
    if (_specPet->id == kPetDamageBuff) Show(_goAtkBuffRoot, hero->_petDamageValue != 0);
    if (_specPet->id == kPetSpeedBuff) Show(_goAtkBuffRoot, hero->_petAtkSpdValue != 0);
  }
}

void PetEntity::SetAnimation(eState state, bool loop) {
  engine::SkeletonAnimation* sk = skeleton.get();
  // Update asks for a state every frame; without this test the loop would restart each time. The
  // state is recorded only once the skeleton is valid, so an early request is not lost.
  if (!sk || !sk->valid() || state == _myState) return;
  _myState = state;
  sk->SetAnimation(0, engine::text::EnumName(state), loop);
}

void PetEntity::SetSkeletonColor(engine::Color color) {
  if (engine::SkeletonAnimation* sk = skeleton.get(); sk && sk->valid()) sk->SetColor(color);
}

void PetEntity::OnHide() {
  Show(_fxRoot, false);
  SetSkeletonColor(engine::Color::white());
  // One fade at a time: a fade-in still running would show the effects again when it ends.
  engine::tween::Kill(FadeTweenId());
  engine::tween::To<engine::Color>(
      this, [this] { return skeleton ? skeleton->color() : engine::Color::white(); },
      [this](engine::Color c) { SetSkeletonColor(c); }, engine::Color(1, 1, 1, 0), kFade)
      .SetId(FadeTweenId());
}

void PetEntity::OnIntro() {
  SetSkeletonColor(engine::Color(1, 1, 1, 0));
  engine::tween::Kill(FadeTweenId());
  engine::tween::To<engine::Color>(
      this, [this] { return skeleton ? skeleton->color() : engine::Color::white(); },
      [this](engine::Color c) { SetSkeletonColor(c); }, engine::Color::white(), kFade)
      .SetId(FadeTweenId())
      .OnComplete([self = engine::Ref<PetEntity>(this)] {
        // The callback holds a Ref instead of the bare pointer, so a companion destroyed before
        // the fade ends is skipped.
        if (PetEntity* pet = self.get()) Show(pet->_fxRoot, true);
      });
}

void PetEntity::OnSkillFx(int32_t petId) {
  if (!_specPet || _specPet->id != petId) return;
  engine::Transform* center = _tsCenter.get();
  if (!center) return;
  // Parented to the centre point with no offset, the effect moves along with the companion.
  kelvaris::Util::StartFX(engine::Vector3::zero(), engine::Vector3::one(), "FX_Skill_Start", 0, center->gameObject());
}

void PetEntity::RemovePet() { engine::Object::Destroy(gameObject()); }
