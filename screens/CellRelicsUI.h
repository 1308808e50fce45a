#pragma once
// The icon-only relic cell of the offers: icon, grade background and skill badge.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

struct SSRelicsData;

namespace engine::ui {
class Image;
}

class CellRelicsUI : public engine::Component {
 public:
  std::shared_ptr<SSRelicsData> _relicsData;
  engine::Ref<engine::ui::Image> _imgIcon;
  engine::Ref<engine::ui::Image> _imgSkill;
  engine::Ref<engine::ui::Image> _imgGradeBg;
  engine::Ref<engine::SceneObject> _goSkillRoot;

  // Draws the relic (a null entry is logged and leaves the cell as it was).
  void SetCellImage(std::shared_ptr<SSRelicsData> relicsData);

 protected:
  bool WantsFrameCalls() const override { return false; }
};
