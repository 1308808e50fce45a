#pragma once
// One skill of the skill screen's grid: icon, level or unlock level, cards toward the next level and
// their bar, the equipped mark and the selection. A tap on the cell raises OnClickCell.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

struct SpecSkillMetaData;
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class CellSkill : public engine::Component {
 public:
  // The template's prefab path, registered by RegisterPrefab.
  static constexpr std::string_view kPrefab = "CellSkill";

  std::shared_ptr<const SpecSkillMetaData> _specSkillData;
  // Raised with the cell when it is tapped; the skill screen subscribes.
  engine::Event<CellSkill*> OnClickCell;

  engine::Ref<engine::ui::Button> _btnCell;
  engine::Ref<engine::ui::Image> _imgSkillIcon;
  engine::Ref<engine::ui::Image> _imgSideBg;
  engine::Ref<engine::ui::Text> _txtLevel;
  engine::Ref<engine::ui::Text> _txtUnlockLevel;
  engine::Ref<engine::ui::Text> _txtCnt;
  engine::Ref<engine::ui::Slider> _sldExp;
  engine::Ref<engine::SceneObject> _goLevelRoot;
  engine::Ref<engine::SceneObject> _goLockRoot;
  engine::Ref<engine::SceneObject> _goEqRoot;
  engine::Ref<engine::SceneObject> _goSelect;

  // Draws the row for the player (selection cleared) and activates the cell.
  void Init(std::shared_ptr<const SpecSkillMetaData> spec);
  // Init again with the stored row; nothing without one.
  void RefreshCell();
  // Green side and the selection mark when active, white side otherwise.
  void SetActiveSelect(bool active);

  // The cell's tree on root (the template's builder).
  static void Build(engine::SceneObject& root);
  // Registers the template under kPrefab (idempotent).
  static void RegisterPrefab();

  // What the skill cells share: the player's cards of the row's type over the need of its level
  // ("3/4"; "0/" + the first need without an entry), and the card bar (hidden for colour 4).
  static std::string CountText(const SpecSkillMetaData& spec);
  static void DrawExp(engine::ui::Slider* slider, const SpecSkillMetaData& spec);

 protected:
  void Awake() override;
};
