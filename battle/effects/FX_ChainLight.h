#pragma once
// One link of a chain lightning: zaps its target and jumps on to the next unit, all links of one chain
// sharing one hit list.
#include <cstdint>
#include <memory>

#include "battle/effects/FxHitList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Entity;
struct SpecSkillMetaData;

// pending: the zap, its hit and the next link
class FX_ChainLight : public engine::Component {
 public:
  // Sets the link up for the caster's chain at target; hitList is shared by every link of the chain.
  void Init(Entity* entity, Entity* target, std::shared_ptr<FxHitList> hitList,
            std::shared_ptr<const SpecSkillMetaData> row) {
    // pending: the zap and the jump to the next unit
    lastInit = {engine::Ref<Entity>(entity), engine::Ref<Entity>(target), std::move(hitList), std::move(row)};
    ++initCount;
  }

  // ---- Pending: what the calls above were asked, recorded until the chain lightning is built
  struct InitCall {
    engine::Ref<Entity> entity;
    engine::Ref<Entity> target;
    std::shared_ptr<FxHitList> hitList;
    std::shared_ptr<const SpecSkillMetaData> row;
  };
  InitCall lastInit;
  int32_t initCount = 0;
};
