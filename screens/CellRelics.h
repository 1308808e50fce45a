#pragma once
// The relic cell of the relic grid, its description area, the relic reveal, the menu's relic fly-out and
// the player profile: icon, grade background, skill badge, level, the copies toward the next level, and
// the lock, equipped and selection marks. The fly-out's copies come from the object pool under kFxPoolKey.
//
//   cell->Init(data->GetRelicsData(3), false, false);  // a grid cell with every mark
//   cell->Init(3, 5);                                  // a profile's relic 3 at level 5
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

struct SSRelicsData;

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class CellRelics : public engine::Component {
 public:
  static constexpr const char* kFxPoolKey = "CellRelicsFx";

  std::shared_ptr<SSRelicsData> _relicsData;
  engine::Ref<engine::ui::Image> _imgIcon;
  engine::Ref<engine::ui::Image> _imgSkill;
  engine::Ref<engine::ui::Image> _imgGradeBg;
  engine::Ref<engine::ui::Slider> _sldExp;
  engine::Ref<engine::ui::Text> _txtCnt;
  engine::Ref<engine::ui::Text> _txtLevel;
  engine::Ref<engine::SceneObject> _goSelect;
  engine::Ref<engine::SceneObject> _goEq;
  engine::Ref<engine::SceneObject> _goLock;
  engine::Ref<engine::SceneObject> _goLvRoot;
  engine::Ref<engine::SceneObject> _goSkillRoot;
  // The cell's own button when the scene sets none.
  engine::Ref<engine::ui::Button> _btnCell;
  // The reveal's glow; optional.
  engine::Ref<engine::SceneObject> fxGet;

  // The full cell (a null entry is logged and hides the cell). info hides the equipped and selection
  // marks (the description area); uiFx hides the bar and every mark (the flying relic).
  void Init(std::shared_ptr<SSRelicsData> relicsData, bool info, bool uiFx);
  // A relic by id at a level, without the player's entry (the profile). An id without a table row hides
  // the cell: a server record may name relics this client does not know.
  void Init(int32_t idx, int32_t lv);
  // Icon, grade background and skill badge only; keeps the entry for the reveal.
  void SetCellImage(std::shared_ptr<SSRelicsData> relicsData);
  // Switches the icon, grade and skill images, and the glow when there is one.
  void SetVisible(bool visible);
  // The cell's button: the scene's, else one on the cell's own object.
  engine::ui::Button* Button();

  // The cell's tree with every part, on root (a UI object); the fly-out pool's template.
  static void Build(engine::SceneObject& root);
  // Registers the template under kFxPoolKey (idempotent).
  static void RegisterPrefab();

  // The icon, grade background and badge of relic idx into those images (any may be null); false when
  // idx has no table row. Shared with CellRelicsUI.
  static bool DrawImages(int32_t idx, engine::ui::Image* icon, engine::ui::Image* gradeBg, engine::ui::Image* skill,
                         engine::SceneObject* skillRoot);

 protected:
  bool WantsFrameCalls() const override { return false; }
};
