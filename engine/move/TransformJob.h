#pragma once
// Transform jobs run inline: Schedule calls job.Execute(index, transform) for every live transform of the
// list, in list order, before it returns, so a unit driver stepping units one by one lets later units read
// the positions earlier ones moved to. The handle is there for callers written against a job system;
// Complete has nothing left to wait for.
#include "engine/math/Vector3.h"
#include "engine/move/TransformAccessArray.h"

namespace engine {

struct JobHandle {
  void Complete() const {}
  bool IsCompleted() const { return true; }
};

template <class Job>
JobHandle ScheduleTransformJob(const Job& job, const TransformAccessArray& transforms) {
  for (int i = 0; i < transforms.length(); ++i) {
    if (Transform* t = transforms[i]) job.Execute(i, *t);
  }
  return {};
}

// Places the transform at most deltaTime x moveSpeed further along the straight line to targetPos (all
// three coordinates), never past it.
struct MoveTowardsJob {
  float deltaTime = 0.0f;
  float moveSpeed = 0.0f;
  Vector3 targetPos;

  void Execute(int /*index*/, Transform& t) const {
    t.SetPosition(Vector3::MoveTowards(t.position(), targetPos, deltaTime * moveSpeed));
  }
};

// The single-transform form of the step.
inline void MoveTowards(Transform& t, Vector3 targetPos, float deltaTime, float moveSpeed) {
  MoveTowardsJob{deltaTime, moveSpeed, targetPos}.Execute(0, t);
}

}  // namespace engine
