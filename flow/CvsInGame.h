#pragma once
// The in-game HUD of the lobby scene.
#include <cstdint>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/eGemConsumWhere.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"

class Entity;
namespace engine {
class Transform;
namespace render {
class Camera;
}
}  // namespace engine

// pending: counters, skill slots, fly-ins and the rest of the HUD
class CvsInGame : public engine::Component {
 public:
  // The HUD; null before it is created.
  static inline engine::Ref<CvsInGame> ins;

  // Shown while relic 17 is equipped in the current preset.
  engine::Ref<engine::SceneObject> _goNoSkill;

  // Redraws the guide-quest bar, the level text, the gold and / or jewel counters and the three
  // stat-upgrade rows from the player-data store.
  void RefreshPrice(bool refreshGold, bool refreshJewel) {
    // pending: the redraw itself
    (void)refreshGold;
    (void)refreshJewel;
    ++priceRefreshCount;
  }

  // Sets the icon of each skill slot from the store's skill-slot table.
  void RefreshSkillIcon() {
    // pending: the slot icons (MNRes::GetSkillIcon of each slot's skill type)
    ++skillIconRefreshCount;
  }
  // Shows the remaining ad-granted auto-skill time (empty at 0 or less, or for an ad-free player).
  void UpdateAutoSkillTime(int32_t time) {
    // pending: the clock text
    autoSkillTimeShown = time;
  }
  // Switches automatic skill use off.
  void OffAutoSkill() {
    // pending: the hero's auto flag, "AUTO_SKILL" 0, the auto mark
    ++autoSkillOffCount;
  }

  // The level text and the experience bar (emptied at a level-up or a ratio of 0).
  void RefreshExp(int32_t level, float expPer, bool isLevelUp) {
    // pending: the level text and the bar tween
    expRefreshes.push_back({level, expPer, isLevelUp});
  }

  // Redraws the guide-quest bar from the quest step and counter.
  void RefreshQuestUI() {
    // pending: the quest bar
    ++questRefreshCount;
  }

  // Jewel fly-ins from pos to the jewel counter; the fourth carries cnt, which is credited on landing.
  void CreateJewel(int32_t cnt, engine::Vector3 pos, int32_t aniCnt) {
    // pending: the fly-in sprites and the user record's save on landing; meanwhile credited at once
    (void)pos;
    (void)aniCnt;
    jewelFlights.push_back(cnt);
    if (MNData::ins) MNData::ins->AddJewel(cnt, true, eGemConsumWhere::NONE);
  }

  // The boss HP bar in place of the wave gauge, from the boss unit's HP.
  void RefreshBossHpBar(Entity* bossEntity) {
    // pending: the boss bar
    (void)bossEntity;
    ++bossHpBarRefreshCount;
  }

  // The ad-gold offer button: at once with force, else on every fourth call in a main stage.
  void AdsCoinCheck(bool force) {
    // pending: the offer button and its call counter
    adsCoinChecks.push_back(force);
  }

  // ---- Pending: what the calls above were asked, recorded until the HUD is built
  struct ExpRefresh {
    int32_t level = 0;
    float expPer = 0;
    bool isLevelUp = false;
  };
  int32_t priceRefreshCount = 0;
  int32_t skillIconRefreshCount = 0;
  int32_t autoSkillTimeShown = 0;
  int32_t autoSkillOffCount = 0;
  std::vector<ExpRefresh> expRefreshes;
  int32_t questRefreshCount = 0;
  int32_t bossHpBarRefreshCount = 0;
  std::vector<int32_t> jewelFlights;  // cnt of each call
  std::vector<bool> adsCoinChecks;    // force of each call

  // The HUD camera: turns screen points into HUD positions for the fly-ins.
  engine::Ref<engine::render::Camera> _uiCam;
  // Fly-in targets: the gold and jewel icons, the pet and equipment buttons.
  engine::Ref<engine::Transform> _tsGold;
  engine::Ref<engine::Transform> _tsJewel;
  engine::Ref<engine::Transform> _tsPetBtn;
  engine::Ref<engine::Transform> _tsEqBtn;

  // A landing gold piece credits its amount with a count-up.
  void AddGold(int64_t addGold) {
    // pending: the count-up, "Ui_CoinGoal" on the gold icon, the sound and MNData::AddGold
    goldAdds.push_back(addGold);
  }
  std::vector<int64_t> goldAdds;
  // A landing jewel piece credits its amount with a count-up.
  void AddJewel(int32_t addJewel) {
    // pending: the count-up, "Ui_CoinGoal" on the jewel icon, the sound and MNData::AddJewel
    jewelAdds.push_back(addJewel);
  }
  std::vector<int32_t> jewelAdds;

 protected:
  void Awake() override { ins = this; }
};
