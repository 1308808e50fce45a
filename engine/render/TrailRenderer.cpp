/*
 * Registers enabled trails with the render system, which calls Sample to drop expired points, add
 * a new one and handle autodestruct.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine::render {

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::OnEnable() { RenderSystem::Require().trails.Add(this); }

void TrailRenderer::OnDisable() {
  // Find rather than Require, so teardown does not create the system again.
  if (RenderSystem* rs = RenderSystem::Find()) rs->trails.Remove(this);
}

void TrailRenderer::Sample(double now) {
  // Points are in time order, so the expired ones form a prefix. With time 5 and now 12, a point
  // from 6 goes and one from 7 stays.
  auto expired = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time <= time; });
  points_.erase(points_.begin(), expired);
  if (emitting) {
    Vector3 pos = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.back().position, pos) >= minVertexDistance) {
      points_.push_back({pos, now});
      drewSomething_ = true;
    }
  }
  // An emitting trail has at least one point here, so this fires only once emitting is off.
  if (autodestruct && drewSomething_ && points_.empty()) Object::Destroy(gameObject());
}

}  // namespace engine::render
