/*
 * Computes world values on demand by walking up the parents recursively; nothing is cached, so a
 * change to an ancestor shows in the next read. World setters convert their argument into the
 * parent's space and store the local value. The hierarchy itself belongs to the owning
 * SceneObject.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// An axis with zero scale gives 0 instead of dividing: (6, 4, 5) by (2, 0, 1) is (3, 0, 5).
Vector3 SafeDivide(Vector3 v, Vector3 s) {
  return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f, s.z != 0.0f ? v.z / s.z : 0.0f};
}
}  // namespace

Transform* Transform::parent() const {
  SceneObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return p ? p->transform() : nullptr;
}

// Scale comes first, then rotation, then translation; the parent repeats this on the result.
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  const Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, so the outermost ancestor is undone first and this
// transform last.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* p = parent();
  Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  return SafeDivide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

// localPosition_ already lies in the parent's space, so this transform's own rotation and scale
// play no part.
Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

// World rotation is parent times local, so the parent's inverse goes on the left.
void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  localRotation_ = p ? Quaternion::Inverse(p->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

int Transform::childCount() const { return gameObject()->childCount(); }

Transform* Transform::GetChild(int index) const {
  SceneObject* c = gameObject()->GetChild(index);
  return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  SceneObject* c = gameObject()->FindChild(path);
  return c ? c->transform() : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  gameObject()->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const { return gameObject()->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject()->SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { gameObject()->SetAsFirstSibling(); }
void Transform::SetAsLastSibling() { gameObject()->SetAsLastSibling(); }

}  // namespace engine
