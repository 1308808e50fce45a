/*
 * Holds the flight steps that the loot pieces share, while each piece keeps its own state and
 * passes it in. Launch places and tilts a piece and schedules its time-out; Fly then turns and
 * moves it once per frame and reports arrival. Land ends the flight once, after which the piece
 * credits what it carries and goes through ReturnToPool. Delayed actions run through After, and
 * BattleToHud converts a battle position for a piece that continues on the HUD.
 */
#include "battle/loot/LootFlight.h"

#include <cmath>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "flow/CvsInGame.h"
#include "flow/MNTimer.h"
#include "framework/MNObjectPool.h"
#include "framework/MNPoolHandle.h"
#include "framework/Util.h"

float LootFlight::MoveTowardsAngle(float current, float target, float maxDelta) {
  return engine::Mathf::MoveTowardsAngle(current, target, maxDelta);
}

// Turns the piece well to one side, so that it sets off sideways and curves in toward its goal. A
// drawn 70 becomes a heading of 70 or -70 degrees, depending on side.
void LootFlight::StartTilt(engine::Transform& node) {
  engine::Random& random = engine::Random::Default();
  const int a = random.Range(50, 100);
  const int side = random.Range(0, 2);
  const float heading = static_cast<float>(side == 1 ? a : -a);
  node.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, heading));
}

bool LootFlight::Step(engine::Transform& node, const engine::Transform* target, float turnRate, float moveSpeed,
                      float dt, float arrivalDistance) {
  const engine::Vector3 euler = node.eulerAngles();
  const engine::Vector3 position = node.position();
  // The move follows the heading the piece had when the frame began.
  const engine::Vector3 up = node.up();
  // Without a target the piece keeps its heading. With one, a rate of 720 degrees per second and a
  // frame of 0.02 s allow a turn of at most 14.4 degrees.
  if (target && turnRate > 0.0f) {
    const float toward = kelvaris::Util::GetAngleFromTwoPosition(position, target->position(), kelvaris::AXIS::X_AND_Y);
    const float heading = MoveTowardsAngle(euler.z, toward, turnRate * dt);
    node.SetRotation(engine::Quaternion::Euler(euler.x, euler.y, heading));
  }
  const engine::Vector3 moved = position + up * moveSpeed * dt;
  node.SetPosition(moved);
  // With no target there is no arrival, so the flight is left for the time-out to end.
  if (!target) return false;
  const engine::Vector3 goal = target->position();
  const float dx = goal.x - moved.x;
  const float dy = goal.y - moved.y;
  // Measured after the move and in x and y alone, so a difference in depth cannot keep a piece
  // from arriving.
  return std::sqrt(dx * dx + dy * dy) <= arrivalDistance;
}

// The target is passed as a member of CvsInGame and looked up anew on each call, so a HUD or icon
// that goes away in mid-flight leaves the piece flying straight.
bool LootFlight::Fly(engine::Transform& node, engine::Ref<engine::Transform> CvsInGame::*field, float turnRate,
                     float moveSpeed, float arrivalDistance) {
  return Step(node, HudTarget(field), turnRate, moveSpeed, engine::Time::deltaTime(), arrivalDistance);
}

void LootFlight::Launch(engine::Component& piece, engine::Transform& node, engine::Vector3 pos, bool aboveFirst,
                        bool& update, float timeOut, std::string id, std::function<void()> landing) {
  node.SetPosition(pos);
  if (aboveFirst) piece.gameObject()->SetSiblingIndex(1);
  // Must be true before the landing can run, since Land refuses a piece that is not flying.
  update = true;
  StartTilt(node);
  After(piece, timeOut, std::move(id), std::move(landing));
}

// Returns true for the first call of a flight and false afterwards, so callers credit and return
// the piece just once when arrival and time-out both reach it.
bool LootFlight::Land(engine::Component& piece, bool& update, std::string_view id) {
  if (!update) return false;
  update = false;
  // Cancels the pending time-out when the piece arrived first.
  engine::tween::Kill(id);
  piece.gameObject()->SetActive(false);
  return true;
}

engine::Transform* LootFlight::HudTarget(engine::Ref<engine::Transform> CvsInGame::*field) {
  CvsInGame* hud = CvsInGame::ins.get();
  return hud ? (hud->*field).get() : nullptr;
}

CvsInGame* LootFlight::HudToCredit(std::string_view poolName) {
  CvsInGame* hud = CvsInGame::ins.get();
  if (!hud) Debug::LogWarning(std::string(poolName) + ": no HUD to credit the landed piece to");
  return hud;
}

void LootFlight::Cache(engine::Component& piece, engine::Ref<engine::Transform>& node, std::string& timeOutId,
                       std::string_view poolName) {
  if (!node) node = piece.transform();
  // The id joins pool name and instance ID, for example "DropCoin" and 12 to "DropCoin12", so
  // cancelling one piece's time-out leaves those of its neighbours running.
  if (timeOutId.empty()) timeOutId = TimeOutId(poolName, *piece.gameObject());
}

std::string LootFlight::TimeOutId(std::string_view poolName, const engine::SceneObject& obj) {
  return std::string(poolName) + std::to_string(obj.GetInstanceID());
}

// Runs action after the given seconds. An empty id leaves the sequence unnamed, so killing a
// piece's time-out id does not cancel it.
void LootFlight::After(engine::Component& owner, float seconds, std::string id, std::function<void()> action) {
  engine::SceneObject* obj = owner.gameObject();
  auto sequence = engine::tween::NewSequence();
  // The handle is taken now and tested when the time is up; if it no longer holds, the action is
  // dropped. This matters because the actions capture the piece by raw pointer.
  sequence.InsertCallback(seconds, [use = MNPoolHandle(obj), action = std::move(action)] {
    if (use) action();
  });
  sequence.SetTarget(obj);
  if (!id.empty()) sequence.SetId(std::move(id));
}

void LootFlight::ReturnToPool(std::string_view poolName, engine::SceneObject* obj) {
  MNObjectPool* pool = MNObjectPool::instance.get();
  if (!pool) {
    Debug::LogWarning(std::string(poolName) + ": no object pool to return the piece to");
    return;
  }
  if (!pool->PushToPool(poolName, obj, nullptr)) {
    Debug::LogWarning(std::string(poolName) + ": the object pool has no such item to return the piece to");
  }
}

// Goes through screen space, so the result appears at the same spot on screen although the two
// cameras differ in place and size. If either camera is missing, the fallback is returned
// unchanged.
engine::Vector3 LootFlight::BattleToHud(engine::Vector3 worldPos, engine::Vector3 fallback) {
  MNTimer* timer = MNTimer::ins.get();
  CvsInGame* hud = CvsInGame::ins.get();
  engine::render::Camera* battle = timer ? timer->_camInGame.get() : nullptr;
  engine::render::Camera* ui = hud ? hud->_uiCam.get() : nullptr;
  if (!battle || !ui) {
    Debug::LogWarning("loot: no battle or HUD camera to place the fly-in; it starts where it was asked to");
    return fallback;
  }
  engine::Vector3 p = ui->ScreenToWorldPoint(battle->WorldToScreenPoint(worldPos));
  // The conversion carries a depth from the cameras; 0 puts the piece on the HUD plane.
  p.z = 0.0f;
  return p;
}
