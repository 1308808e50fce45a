/*
 * Each enabling starts a keyed timer that hands the object to the pool; returning by hand or
 * changing the delay first cancels the timer pending under that key.
 */
#include "framework/PushObject.h"

#include "engine/core/Debug.h"
#include "framework/MNObjectPool.h"

void PushObject::OnEnable() { ScheduleReturn(); }

void PushObject::ScheduleReturn() {
  Invoke(kReturnKey, [this] { PushObj(); }, _destroyDelay);
}

void PushObject::PushObj() {
  CancelInvoke(kReturnKey);
  MNObjectPool* pool = MNObjectPool::instance.get();
  if (!pool) {
    Debug::LogWarning("PushObject: no object pool to return " + _name + " to");
    return;
  }
  pool->PushToPool(_name, gameObject(), nullptr);
}

void PushObject::SetDestroyDelay(float delay) {
  _destroyDelay = delay;
  CancelInvoke(kReturnKey);
  ScheduleReturn();
}
