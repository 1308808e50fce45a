#pragma once
// The thunder-pack offer (timed pack 1): hero 4 (4000 jewels once it is owned), 30 of each relic 27..33
// and 300 cards of each thunder skill 12..15.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class CellRelicsUI;
class PopupGetRelics;
namespace engine::ui {
class Text;
}

class PopupThunderPack : public engine::Component {
 public:
  static constexpr int32_t kHero = 4;
  static constexpr int32_t kFirstRelic = 27;
  static constexpr int32_t kLastRelic = 33;
  static constexpr int32_t kFirstSkill = 12;
  static constexpr int32_t kLastSkill = 15;
  static constexpr int32_t kSkillCards = 300;
  static constexpr float kRelicRevealDelay = 2.4f;

  std::vector<engine::Ref<CellRelicsUI>> _relicsList;
  engine::Ref<PopupGetRelics> _popupGetRelics;
  engine::Ref<engine::SceneObject> _goJewelRoot;
  std::vector<engine::Ref<engine::ui::Text>> _txtRelicsCntList;
  engine::Ref<engine::ui::Text> _txtPrice, _txtTimer;
  static constexpr int32_t JEWEL_CNT = 4000;
  static constexpr int32_t RELICS_CNT = 30;

  // The buy button: the store purchase of the pack.
  void GetSkill();
  // The pack's own part of the grant, with or without the panel: the timer ended, jewels or hero 4, the
  // relics and their reveal 2.4 s later, the skill cards and their reveal, relic, skill and user saves.
  // False (logged) without player data.
  static bool Grant(PopupGetRelics* reveal = nullptr);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // The seconds the timer label shows.
  int32_t shownSeconds_ = INT32_MIN;
};
