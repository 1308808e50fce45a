/*
 * Builds a battle scene for effect tests and watches it frame by frame. The constructor sets up
 * sound and notes the camera's resting height; Run and RunUntil then step the scene and call
 * Sample after each step. Stepping the scene directly bypasses Sample, so shakes that come and go
 * meanwhile are missed.
 */
#include "testing/FxStage.h"

#include <string>
#include <utility>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSink.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/MNObjectPool.h"
#include "framework/MNSound.h"
#include "framework/PooledObject.h"

namespace kelvaris::testing {

bool HitProbe::BeHit(HitInfo& hitInfo) {
  // The hit is recorded before Entity::BeHit, which gets it by non-const reference and could
  // change it.
  hits.push_back({hitInfo, engine::Time::time()});
  return Entity::BeHit(hitInfo);
}

FxStage::FxStage() {
  engine::audio::AudioClips::LoadListFile(std::string(KELVARIS_SOURCE_DIR) + "/content/sounds.list");
  engine::SceneObject* soundObj = engine::SceneObject::Create("MNSound");
  // Inactive while it is assembled, so _cloneAudio is set before the object becomes active.
  soundObj->SetActive(false);
  auto* sound = soundObj->AddComponent<MNSound>();
  sound->_cloneAudio = engine::SceneObject::Create("Eff", soundObj)->AddComponent<engine::audio::AudioSource>();
  soundObj->SetActive(true);
  restY_ = scene.camera->transform()->position().y;
}

void FxStage::Template(const std::string& name, BattleScene::Builder build, int32_t count) {
  scene.AddTemplate(*scene.objectPool, name, std::move(build), count);
}

HitProbe* FxStage::Frozen(eTeamType team, engine::Vector3 at, int64_t hp) {
  auto* unit = BattleScene::AddUnit<HitProbe>(team, eUnitType::Unit, at);
  unit->_stats._hpMax = hp;
  unit->_stats._hp = hp;
  unit->_curState = eState::Freeze;
  return unit;
}

void FxStage::Sample() {
  const bool off = scene.camera->transform()->position().y != restY_;
  // Counts only the change from rest to off rest: rest, off, off, rest, off gives 2.
  if (off && !shaking_) ++shakes_;
  shaking_ = off;
}

void FxStage::Run(float seconds, float dt) {
  // Adding 0.5 rounds to the nearest frame, so 2.5 s at 0.05 gives 50 even if the division lands
  // just below.
  const auto frames = static_cast<int64_t>(seconds / dt + 0.5f);
  for (int64_t i = 0; i < frames; ++i) {
    scene.Step(dt);
    Sample();
  }
}

bool FxStage::RunUntil(const std::function<bool()>& pred, float maxSeconds, float dt) {
  if (pred()) return true;
  const auto frames = static_cast<int64_t>(maxSeconds / dt + 0.5f);
  for (int64_t i = 0; i < frames; ++i) {
    scene.Step(dt);
    Sample();
    if (pred()) return true;
  }
  return false;
}

int FxStage::Sounds(std::string_view clip) const {
  return engine::audio::AudioSink::Current().Count(clip, engine::audio::AudioEvent::Kind::OneShot);
}

size_t FxStage::FreeCopies(std::string_view pool) const {
  auto item = scene.objectPool->GetPoolItem(pool);
  // An unknown pool gives 0, the same as one with no free copies.
  return item ? item->poolList.size() : 0;
}

double FxStage::Now() const { return engine::Time::time(); }

}  // namespace kelvaris::testing
