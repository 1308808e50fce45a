#pragma once
// A compact skill cell for the hosts that list skills outside the skill screen: the skill-pack offer
// shows the player's own skill, the player profile a skill at a given level.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

struct SpecSkillMetaData;
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class CellSkillUI : public engine::Component {
 public:
  std::shared_ptr<const SpecSkillMetaData> _specSkillData;
  // Used by the host (the offer binds its choice to it).
  engine::Ref<engine::ui::Button> _btn;
  // The host's selection mark.
  engine::Ref<engine::SceneObject> _goSelect;
  engine::Ref<engine::ui::Image> _imgSkillIcon;
  engine::Ref<engine::ui::Image> _imgSideBg;
  engine::Ref<engine::ui::Text> _txtLevel;
  engine::Ref<engine::ui::Text> _txtCnt;
  engine::Ref<engine::ui::Slider> _sldExp;

  // The player's skill of that row: icon, "Lv." + level ("Lv.0" when not owned), cards and bar.
  void Init(std::shared_ptr<const SpecSkillMetaData> spec);
  // A row at a given level (idx is not used): icon and "Lv." + lv; cards and bar stay as they are.
  // No row: the cell is hidden.
  void Init(int32_t idx, int32_t lv, std::shared_ptr<const SpecSkillMetaData> spec);

  // The row of a skill id that came from the server or a saved record: null (logged once) when this
  // build's tables have no such id, so the cell is hidden rather than showing a neighbour.
  static std::shared_ptr<const SpecSkillMetaData> RowOfId(int32_t skillId);

  // The cell's tree on root.
  static void Build(engine::SceneObject& root);
};
