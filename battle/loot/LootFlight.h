#pragma once
// The steps every loot piece shares: the random start tilt, the homing flight toward a HUD icon, the
// time-out sequence, the hand-back to the object pool and the battle-to-HUD position conversion. The
// pieces (DropCoin, UIDropCoin, UIDropJewel, UI_DropPetStone, DropEqItem) carry LootPiece's flight fields
// and call these.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Component;
class SceneObject;
class Transform;
}  // namespace engine

class CvsInGame;

class LootFlight {
 public:
  // x-y distance to the icon at which a piece lands.
  static constexpr float kArrivalDistance = 0.34f;
  static constexpr float kEqArrivalDistance = 0.7f;
  // The fixed time-out of the menu gold and jewel pieces.
  static constexpr float kUiTimeOut = 4.5f;

  // The current heading moved toward target by at most maxDelta degrees the shorter way about the circle;
  // target itself when it is closer than that.
  static float MoveTowardsAngle(float current, float target, float maxDelta);

  // Rotation (0, 0, ±a) with a a uniform integer 50..99 and the side a second draw 0..1 (1: left).
  static void StartTilt(engine::Transform& node);

  // One frame of flight: when turnRate > 0 and there is a target, the heading turns toward it by at most
  // turnRate × dt; the piece moves along its up direction from before the turn by moveSpeed × dt. True when
  // the new position lies within arrivalDistance (x-y) of the target. No target: straight on, never true.
  static bool Step(engine::Transform& node, const engine::Transform* target, float turnRate, float moveSpeed, float dt,
                   float arrivalDistance);

  // One frame of scaled time toward the HUD icon `field` (looked up every frame, so a moving icon is
  // followed); true on arrival.
  static bool Fly(engine::Transform& node, engine::Ref<engine::Transform> CvsInGame::*field, float turnRate,
                  float moveSpeed, float arrivalDistance = kArrivalDistance);

  // Set-up of a flying piece: world position pos, drawn just above the parent's first child when
  // aboveFirst, flight on, start tilt, and `landing` at the time-out under `id`.
  static void Launch(engine::Component& piece, engine::Transform& node, engine::Vector3 pos, bool aboveFirst,
                     bool& update, float timeOut, std::string id, std::function<void()> landing);
  // First step of a landing: false (nothing done) when the piece is not flying; else flight off, the
  // time-out `id` killed so it never fires, the object deactivated.
  static bool Land(engine::Component& piece, bool& update, std::string_view id);

  // The target icon `field` of the live HUD, or null.
  static engine::Transform* HudTarget(engine::Ref<engine::Transform> CvsInGame::*field);
  // The live HUD; null (logged with who wanted to credit) when there is none.
  static CvsInGame* HudToCredit(std::string_view poolName);

  // A piece's creation step: its own node and its time-out id, each made once.
  static void Cache(engine::Component& piece, engine::Ref<engine::Transform>& node, std::string& timeOutId,
                    std::string_view poolName);
  // The time-out id: pool name followed by the object's instance id.
  static std::string TimeOutId(std::string_view poolName, const engine::SceneObject& obj);
  // A sequence on the game clock with one call of `action` after `seconds`, under `id` ("" for none),
  // bound to the owner's object and to its current use in the pool: a later use of the same copy never
  // sees it.
  static void After(engine::Component& owner, float seconds, std::string id, std::function<void()> action);
  // Back to the object pool under `poolName`, with no parent; logged when there is no pool or the pool
  // does not know the name (the object then stays inactive where it is).
  static void ReturnToPool(std::string_view poolName, engine::SceneObject* obj);

  // A battle world position as a HUD world position: screen point through the battle camera
  // (MNTimer::_camInGame), back through the HUD camera (CvsInGame::_uiCam), z 0. Without either camera,
  // `fallback` (logged).
  static engine::Vector3 BattleToHud(engine::Vector3 worldPos, engine::Vector3 fallback);
};
