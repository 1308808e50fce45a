#pragma once
// The skill-pack offer (timed pack 3): 600 cards of one skill of the player's choice, among the skill
// rows with an id of at most 15. The choice is kept at the purchase (preference "SKILL_PACK_CHOICE",
// the skill type + 1, since type 0 is a skill), so the grant gives the skill chosen at the tap.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CellSkillUI;
namespace engine::ui {
class Text;
}

class PopupSkillPack : public engine::Component {
 public:
  static constexpr std::string_view kChoiceKey = "SKILL_PACK_CHOICE";
  static constexpr int32_t kMaxRowId = 15;
  static constexpr int32_t kCards = 600;

  // Cell k shows skill row k; cells past the rows with an id of at most 15 stay hidden.
  std::vector<engine::Ref<CellSkillUI>> _cells;
  engine::Ref<engine::ui::Text> _txtPrice, _txtTimer;
  engine::Ref<CellSkillUI> _selectCell;

  void OnClickCell(CellSkillUI* cell);
  // No choice: "local_293"; else the choice is kept and the pack bought.
  void OnClickBuy();
  // The pack's own part of the grant, with or without the panel: the timer ended, the kept choice shown
  // with 600 cards and granted them, the skill record saved, the choice cleared. False (logged) when no
  // choice was kept or there is no player data: nothing is granted.
  static bool Grant();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // The seconds the timer label shows.
  int32_t shownSeconds_ = INT32_MIN;
};
