#pragma once
// The lobby scene's pool of monsters, by their kind names, and the training dummy.
#include "engine/core/Ref.h"
#include "framework/MNPool.h"

class MNMonsterPool : public MNPool {
 public:
  using MNPool::MNPool;

  // Set at creation; null once the pool is gone.
  static inline engine::Ref<MNMonsterPool> instance;

 protected:
  void Awake() override {
    MNPool::Awake();
    instance = this;
  }
};
