#pragma once
// The pet cell of the pet screen, the pet reveal and the player profile: grade frame, the pet's skeleton,
// level, lock, equipped and selection marks, and on a reveal the grade glow and the stone badge.
//
//   cell->Init(MNData::ins->GetPetData(3), false, -1);  // the pet screen's cell of pet 3
//   cell->Init(petBefore, true, 400);                   // a reveal of an owned pet: 400 stones
#include <cstdint>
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
class Slider;
class Text;
}  // namespace engine::ui

class CellPet : public engine::Component {
 public:
  static constexpr int32_t kNoStones = -1;
  // Grades whose reveal glows: _goFx1 and _goFx2.
  static constexpr int32_t kFx1Grade = 3;
  static constexpr int32_t kFx2Grade = 4;
  // The pet skeletons' idle loop, played when a cell rebuilds its skeleton.
  static constexpr const char* kIdleAnimation = "Idle";

  std::shared_ptr<SSPetData> _petData;
  std::shared_ptr<const SpecPetMetaData> _specPet;
  int32_t _stoneCnt = kNoStones;
  bool _isGetUi = false;

  engine::Ref<engine::ui::Image> _imgGradeBg;
  engine::Ref<engine::SkeletonGraphic> _skeleton;
  engine::Ref<engine::ui::Text> _txtLevel;
  engine::Ref<engine::ui::Text> _txtStoneCnt;
  engine::Ref<engine::SceneObject> _goLock;
  engine::Ref<engine::SceneObject> _goEq;
  engine::Ref<engine::SceneObject> _goLevel;
  engine::Ref<engine::SceneObject> _goSelect;
  engine::Ref<engine::SceneObject> _goStoneCnt;
  engine::Ref<engine::SceneObject> _goFx1;
  engine::Ref<engine::SceneObject> _goFx2;
  // The cell's own button.
  engine::Ref<engine::ui::Button> _btnCell;
  // On the cell, never written.
  engine::Ref<engine::ui::Text> _txtCnt;
  engine::Ref<engine::ui::Slider> _sldExp;

  // Switches the cell on and shows the player's entry; a reveal cell shows stoneCnt stones unless -1.
  // Without an entry the cell is hidden.
  void Init(std::shared_ptr<SSPetData> petData, bool isGetUi, int32_t stoneCnt);
  // Shows pet idx of the tables at that level (the profile); the marks stay as they are. An id without a
  // row hides the cell.
  void Init(int32_t idx, int32_t level);
  // Redraws from the stored entry.
  void RefreshCell();
  const std::shared_ptr<SSPetData>& GetPetData() const { return _petData; }
  const std::shared_ptr<const SpecPetMetaData>& GetSpecPet() const { return _specPet; }

  // Grade frame, skeleton, skin ("03", else "02", else "01") and scale of a pet row, then the skeleton
  // rebuilt and its idle loop started. Shared with the pet-pack cell.
  static void DressPet(const SpecPetMetaData& row, engine::ui::Image* gradeBg, engine::SkeletonGraphic* skeleton);

  // The cell's tree on root (a UI object): button, frame, skeleton, texts and marks.
  static void Build(engine::SceneObject& root);

 protected:
  void Awake() override;
};
