/*
 * Keeps local position, rotation and scale as state; world getters derive their results from these
 * and the parents, and world setters end up writing the local fields. Euler calls convert to and
 * from the stored quaternion. A derived type reuses this state for UI rectangles and adds size,
 * anchors and pivot.
 */
#pragma once
// Position, rotation and scale relative to the parent; world values through the parent chain.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 v) { localPosition_ = v; }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { localRotation_ = q; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 v) { localScale_ = v; }
  // Derived from the quaternion, so angles may read back in another form: 450 about z returns 90.
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  // Product of the scales up the chain (rotation skew ignored).
  Vector3 lossyScale() const;

  // Only rotation enters these three axes, so scale does not change their length.
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // The delta runs along the world axes, whatever the rotation.
  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  // Multiplying on the right turns about the transform's own current axes, not the parent's.
  void Rotate(Vector3 eulerDeg) { localRotation_ = localRotation_ * Quaternion::Euler(eulerDeg); }

  Transform* parent() const;
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view path) const;
  // By default the local values are kept, so the world position can jump; true keeps the world
  // position.
  void SetParent(Transform* p, bool worldPositionStays = false);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();

 protected:
  bool WantsFrameCalls() const override { return false; }

 private:
  Vector3 localPosition_;
  Quaternion localRotation_;
  // Starts at one, since a zero scale would collapse all local points onto the position.
  Vector3 localScale_ = Vector3::one();
};

// UI layout state. Without geometry of its own, the anchored position is the local x/y.
class RectTransform : public Transform {
 public:
  Vector2 anchoredPosition() const { return Vector2(localPosition().x, localPosition().y); }
  void SetAnchoredPosition(Vector2 v) { SetLocalPosition(Vector3(v.x, v.y, localPosition().z)); }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  // Width and height of the rectangle.
  Vector2 rectSize() const { return sizeDelta_; }

 private:
  // rectSize() returns this alone, so changing the anchors or pivot does not change the size.
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
