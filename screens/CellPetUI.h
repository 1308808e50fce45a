#pragma once
// The light pet cell of the pet-pack offer: grade frame, skeleton, an owned mark and the offer's
// selection mark.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

struct SSPetData;
struct SpecPetMetaData;

namespace engine {
class SkeletonGraphic;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class CellPetUI : public engine::Component {
 public:
  std::shared_ptr<SSPetData> _petData;
  std::shared_ptr<const SpecPetMetaData> _specPet;
  engine::Ref<engine::ui::Image> _imgGradeBg;
  engine::Ref<engine::SkeletonGraphic> _skeleton;
  // Shown while the pet is owned.
  engine::Ref<engine::SceneObject> _goEq;
  engine::Ref<engine::SceneObject> _goSelect;
  // Bound by the offer.
  engine::Ref<engine::ui::Button> _btn;

  // Shows the entry with the selection mark off; an entry without a row only hides the mark.
  void Init(std::shared_ptr<SSPetData> petData);
  const std::shared_ptr<SSPetData>& GetPetData() const { return _petData; }

  // The cell's tree on root (a UI object).
  static void Build(engine::SceneObject& root);
};
