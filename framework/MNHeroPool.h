#pragma once
// The stage controller's pool of the arena opponent's hero ("AIHero") and pet ("Pet_20"); no static
// reference.
#include "framework/MNPool.h"

class MNHeroPool : public MNPool {
 public:
  using MNPool::MNPool;
};
