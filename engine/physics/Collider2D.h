#pragma once
// A trigger the 2D physics reports enter / exit for. Circles are the only shape (CircleCollider2D).
//  - Active while the component is active and enabled.
//  - Layer: the object's `layer` field, unless the collider sets its own with SetLayer.
//  - Offset and radius are in the object's local space: the world centre is the transform applied to the
//    offset, the world radius the radius times the larger of |lossy scale x| and |lossy scale y|.
// Enter / exit go to every component of the collider's object (disabled components included, so a
// handler may enable itself); see Physics2D for when they are delivered.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class Physics2D;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset) { offset_ = offset; }

  // The layer the physics uses now.
  int layer() const;
  // Gives the collider a layer of its own (0..31); UseObjectLayer goes back to the object's.
  void SetLayer(int layer) { ownLayer_ = layer; }
  void UseObjectLayer() { ownLayer_ = -1; }
  bool hasOwnLayer() const { return ownLayer_ >= 0; }

  Vector2 WorldCenter() const;
  float WorldRadius() const;
  // Registered with the physics (active and enabled).
  bool isSimulated() const { return world_ != nullptr; }

 protected:
  Collider2D() = default;
  void OnEnable() final;
  void OnDisable() final;
  bool WantsFrameCalls() const final { return false; }

  float radius_ = 0.5f;

 private:
  friend class Physics2D;
  Vector2 offset_;
  int ownLayer_ = -1;
  Physics2D* world_ = nullptr;
  int slot_ = -1;
};

}  // namespace engine
