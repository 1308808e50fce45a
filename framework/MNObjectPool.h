#pragma once
// The lobby scene's pool of effects, drops, damage texts, area attacks, list cells and the floating
// message.
#include "engine/core/Ref.h"
#include "framework/MNPool.h"

class MNObjectPool : public MNPool {
 public:
  using MNPool::MNPool;

  // Set at creation; null once the pool is gone.
  static inline engine::Ref<MNObjectPool> instance;

 protected:
  void Awake() override {
    MNPool::Awake();
    instance = this;
  }
};
