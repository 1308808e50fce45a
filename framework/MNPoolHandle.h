#pragma once
// A holder's claim on one use of a pooled copy: the copy and the generation it was handed out with. It reads
// null once the copy is destroyed or has been popped again for another use, so a late callback of an earlier
// user cannot act on it. A copy given back but not yet handed out again still reads as the holder's.
//
//   MNPoolHandle fx(pool->PopFromPool("FX_Heal"));
//   ...
//   if (engine::SceneObject* obj = fx.get()) pool->PushToPool("FX_Heal", obj);
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/MNPoolUse.h"

class MNPoolHandle {
 public:
  MNPoolHandle() = default;
  // The copy's current use.
  explicit MNPoolHandle(engine::SceneObject* copy) : copy_(copy), generation_(MNPoolUse::Of(copy)) {}

  engine::SceneObject* get() const {
    engine::SceneObject* obj = copy_.get();
    return obj && MNPoolUse::Of(obj) == generation_ ? obj : nullptr;
  }
  bool IsMine() const { return get() != nullptr; }
  explicit operator bool() const { return IsMine(); }
  uint32_t generation() const { return generation_; }
  void reset() {
    copy_.reset();
    generation_ = 0;
  }

 private:
  engine::Ref<engine::SceneObject> copy_;
  uint32_t generation_ = 0;
};
