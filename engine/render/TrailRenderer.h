#pragma once
// A trail behind a moving object: the points it would draw, sampled once per frame (scaled time)
// while emitting, each kept for `time` seconds.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine::render {

class TrailRenderer : public Component {
 public:
  float time = 5.0f;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool emitting = true;
  float minVertexDistance = 0.1f;
  // Destroys the object once the trail has emptied after drawing something.
  bool autodestruct = false;
  int sortingOrder = 0;
  MaterialPtr material;

  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  // Oldest first; the origin for an index out of range.
  Vector3 GetPosition(int index) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  friend class RenderSystem;
  void Sample(double now);

  struct Point {
    Vector3 position;
    double time;
  };
  std::vector<Point> points_;
  bool drewSomething_ = false;
};

}  // namespace engine::render
