#pragma once
// The in-game HUD of the lobby scene, drawn over the battle view during every stage: the gold and jewel
// counters, the three stat-upgrade rows with their purchase buttons, the level and experience bar, the
// wave gauge, the boss HP bar, the cow-room top bar, the guide-quest bar and the cover that hides the
// battle view while a stage is swapped. It owns no game state: every number comes from MNData, and every
// change goes through MNData and is saved at once.
//
// Sources: CvsInGame.cpp (start-up, counters, upgrades, bars, fades, cow room), CvsInGame_Quest.cpp (the
// guide-quest bar). The scene builds it in flow/HudLayout.cpp; build it inactive, set the references, then
// activate it (each enable refreshes everything once MNData and MNRes exist).
//
// A reference the scene left null skips its display, with one warning per field.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/eGemConsumWhere.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

class Entity;
namespace engine {
class Transform;
namespace render {
class Camera;
class SpriteRenderer;
}  // namespace render
namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

class CvsInGame : public engine::Component {
 public:
  // The HUD; null before it is created.
  static inline engine::Ref<CvsInGame> ins;

  // Tween tags; the HUD's instance id follows each.
  static constexpr std::string_view kExpSldTag = "EXP_SLD";
  static constexpr std::string_view kEnemyTag = "CVS_ENEMY_";
  static constexpr std::string_view kEnemyBossTag = "CVS_ENEMY_BOSS";
  static constexpr float kBarTweenTime = 0.3f;
  static constexpr float kFadeTime = 0.25f;
  static constexpr float kCowRoomSwitchTime = 3.0f;
  static constexpr int32_t kQuestReward = 100;

  // ---- Scene references
  // The HUD camera: turns screen points into HUD positions for the fly-ins.
  engine::Ref<engine::render::Camera> _uiCam;
  // Fly-in targets: the gold and jewel icons, the pet, equipment and event buttons.
  engine::Ref<engine::Transform> _tsGold;
  engine::Ref<engine::Transform> _tsJewel;
  engine::Ref<engine::Transform> _tsPetBtn;
  engine::Ref<engine::Transform> _tsEqBtn;
  engine::Ref<engine::Transform> _tsHalloweenBtn;
  // The two counters.
  engine::Ref<engine::ui::Text> _txtGold;
  engine::Ref<engine::ui::Text> _txtJewel;
  // "Lv." or "MAX Lv." and the level, over the upgrade rows; "Lv." and the level beside the bar.
  engine::Ref<engine::ui::Text> _txtUserLv;
  engine::Ref<engine::ui::Text> _txtLevel;
  engine::Ref<engine::ui::Slider> _sldExp;
  // Level and value, price of one and of 100 upgrades, per stat row.
  engine::Ref<engine::ui::Text> _txtAtkLevel, _txtHpLevel, _txtHpSpdLevel;
  engine::Ref<engine::ui::Text> _txtAtkPrice, _txtHpPrice, _txtHpSpdPrice;
  engine::Ref<engine::ui::Text> _txtAtkPrice100, _txtHpPrice100, _txtHpSpdPrice100;
  // Shown while at least one single upgrade is affordable.
  engine::Ref<engine::SceneObject> _goUpgradeNoti;
  // The monster defence of the current stage; empty when there is none.
  engine::Ref<engine::ui::Text> _txtMonDefensePer;
  // The wave gauge (share of the stage's monsters killed), the boss HP bar and its "current/max" text.
  engine::Ref<engine::ui::Slider> _sldEnemy;
  engine::Ref<engine::ui::Slider> _sldBossHp;
  engine::Ref<engine::ui::Text> _txtBossHp;
  // The cow-room top bar and its two halves.
  engine::Ref<engine::SceneObject> _goCowRoomTopBar;
  engine::Ref<engine::ui::Text> _txtCowroomLeft;
  engine::Ref<engine::ui::Text> _txtCowroomRight;
  // The cover over the battle view: opaque hides the battle, alpha 0 shows it.
  engine::Ref<engine::render::SpriteRenderer> _imgFade;
  // The mana bar of the skill bar.
  engine::Ref<engine::ui::Slider> _sldMana;
  // Shown while relic 17 is equipped in the current preset.
  engine::Ref<engine::SceneObject> _goNoSkill;
  // The guide-quest bar: the whole bar, its text, the shortcut and the claim button with its image.
  engine::Ref<engine::SceneObject> _goQuestRoot;
  engine::Ref<engine::ui::Text> _txtQuestDesc;
  engine::Ref<engine::SceneObject> _goQuestMoveBtn;
  engine::Ref<engine::SceneObject> _goQuestResBtn;
  engine::Ref<engine::ui::Image> _imgQuestResBtn;

  // ---- Counters
  // What the counters show at rest; the start values of the next count-up.
  int64_t _goldTempCnt = 0;
  int32_t _jewelTempCnt = 0;
  // Gold credited since the current stage started.
  int64_t _goldStageTempCnt = 0;
  // The cow-room display that is up: true = floor and play time, false = set items found.
  bool _cowRoomUiType = false;

  // ---- Counters, level and upgrade rows (CvsInGame.cpp)
  // Redraws the guide-quest bar, the counters' rest values, the level text, the gold and / or jewel
  // counters (false leaves the label to a running count-up) and the three stat-upgrade rows.
  void RefreshPrice(bool refreshGold, bool refreshJewel);
  // Buys upgradeCnt levels of one stat; nothing at all while the gold falls short.
  void OnClickAtkUpgrade(int32_t upgradeCnt);
  void OnClickHpUpgrade(int32_t upgradeCnt);
  void OnClickHpSpdUpgrade(int32_t upgradeCnt);
  // The level text and the experience bar (emptied at a level-up or a ratio of 0; at the cap without a
  // level-up only emptied).
  void RefreshExp(int32_t level, float expPer, bool isLevelUp);

  // ---- Bars and fades (CvsInGame.cpp)
  // The wave gauge, clamped to 0..1: 0 at once, else a 0.3 s tween.
  void UpdateWaveGauege(float per);
  // The boss HP bar in place of the wave gauge, from the boss unit's HP.
  void RefreshBossHpBar(Entity* bossEntity);
  // Back to the wave gauge, or to the cow-room bar in the cow room.
  void OffBossHpBar();
  // Covers the battle view in 0.25 s, then calls back (when given).
  void StageEnd(std::function<void()> callBack);
  // Zeroes the stage's gold and fills the mana bar, then clears the cover from opaque in 0.25 s and calls
  // back (when given).
  void StageStart(std::function<void()> callBack);

  // ---- Cow room (CvsInGame.cpp)
  // Shows the cow-room bar and alternates its two displays every 3 s of game time while in the cow room.
  void OnCowRoomTopBar();
  // Writes one display: true the floor and play time, false the set items found.
  void RefreshCowRoomUI(bool type);
  // Rewrites the display that is up.
  void RefreshCowRoomPlayTime();

  // ---- Guide-quest bar (CvsInGame_Quest.cpp)
  // Redraws the bar from the quest step and counter; hidden without a quest (-1) or after the last.
  void RefreshQuestUI();
  // Opens the menu tab where the step is done.
  void OnClickQuestMove();
  // Claims a completed step: the next step, 100 jewels, the user record saved.
  void OnClickQuestRes();

  // ---- Skill bar, loot credit and the ad-gold offer
  // Sets the icon of each skill slot from the store's skill-slot table.
  void RefreshSkillIcon() {
    // pending: the slot icons (MNRes::GetSkillIcon of each slot's skill type)
    ++skillIconRefreshCount;
  }
  // Greys the preset button of the current equipment preset.
  void RefreshBattleSlotUI() {
    // pending: MNRes::_gray on the current preset's button
    ++battleSlotRefreshCount;
  }
  // Shows the remaining ad-granted auto-skill time (empty at 0 or less, or for an ad-free player).
  void UpdateAutoSkillTime(int32_t time) {
    // pending: the clock text
    autoSkillTimeShown = time;
  }
  // The skill buttons' readiness (entry k - 1 for slot k) and the mana bar; every frame from the hero.
  void UpdateSkill(const std::vector<bool>& checkList, float manaPer) {
    // pending: the buttons' colours and lock marks and the mana slider
    skillChecks = checkList;
    skillManaPer = manaPer;
    ++skillUpdateCount;
  }
  // Switches automatic skill use off.
  void OffAutoSkill() {
    // pending: the hero's auto flag, "AUTO_SKILL" 0, the auto mark
    ++autoSkillOffCount;
  }
  // Jewel fly-ins from pos to the jewel counter; the fourth carries cnt, which is credited on landing.
  void CreateJewel(int32_t cnt, engine::Vector3 pos, int32_t aniCnt) {
    // pending: the fly-in sprites and the user record's save on landing; meanwhile credited at once
    (void)pos;
    (void)aniCnt;
    jewelFlights.push_back(cnt);
    if (MNData::ins) MNData::ins->AddJewel(cnt, true, eGemConsumWhere::NONE);
  }
  // The ad-gold offer button: at once with force, else on every fourth call in a main stage.
  void AdsCoinCheck(bool force) {
    // pending: the offer button and its call counter
    adsCoinChecks.push_back(force);
  }
  // A landing gold piece credits its amount with a count-up.
  void AddGold(int64_t addGold) {
    // pending: the count-up, "Ui_CoinGoal" on the gold icon, the sound and MNData::AddGold
    goldAdds.push_back(addGold);
  }
  // A landing jewel piece credits its amount with a count-up.
  void AddJewel(int32_t addJewel) {
    // pending: the count-up, "Ui_CoinGoal" on the jewel icon, the sound and MNData::AddJewel
    jewelAdds.push_back(addJewel);
  }

  // Gold coins of one kill flying from worldPos to the gold counter; aniCnt 0 picks the piece count.
  void CreateCoin(engine::Vector3 worldPos, bool isBoss, int32_t aniCnt) {
    // pending: the scheduled coin fly-ins and their gold
    coinDrops.push_back({worldPos, isBoss, aniCnt});
  }
  // Pet-stone pieces from worldPos (visual only; the caller has added the stones).
  void CreatePetStone(engine::Vector3 worldPos, int32_t cnt) {
    // pending: the scheduled pet-stone pieces
    petStoneDrops.push_back({worldPos, cnt});
  }
  // One equipment drop at worldPos: kept with a fly-in, or sold at once.
  void CreateRandItem(engine::Vector3 worldPos, bool sell, bool setItem) {
    // pending: the item roll, the storage and the fly-in or the sale
    itemDrops.push_back({worldPos, sell, setItem});
  }

  // ---- Pending: what the skill-bar and loot calls above were asked, recorded until they are built
  int32_t skillIconRefreshCount = 0;
  int32_t battleSlotRefreshCount = 0;
  int32_t autoSkillTimeShown = 0;
  int32_t autoSkillOffCount = 0;
  std::vector<bool> skillChecks;
  float skillManaPer = 0;
  int32_t skillUpdateCount = 0;
  std::vector<int32_t> jewelFlights;  // cnt of each call
  std::vector<bool> adsCoinChecks;    // force of each call
  std::vector<int64_t> goldAdds;
  std::vector<int32_t> jewelAdds;
  struct CoinDrop {
    engine::Vector3 pos;
    bool isBoss = false;
    int32_t aniCnt = 0;
  };
  struct PetStoneDrop {
    engine::Vector3 pos;
    int32_t cnt = 0;
  };
  struct ItemDrop {
    engine::Vector3 pos;
    bool sell = false;
    bool setItem = false;
  };
  std::vector<CoinDrop> coinDrops;
  std::vector<PetStoneDrop> petStoneDrops;
  std::vector<ItemDrop> itemDrops;

  // ---- Probes the player-data tests read: how often the store asked for each redraw
  struct ExpRefresh {
    int32_t level = 0;
    float expPer = 0;
    bool isLevelUp = false;
  };
  int32_t priceRefreshCount = 0;
  int32_t questRefreshCount = 0;
  int32_t bossHpBarRefreshCount = 0;
  static constexpr size_t kExpRefreshesKept = 16;
  std::vector<ExpRefresh> expRefreshes;  // the latest kExpRefreshesKept calls, oldest first

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  struct StatRow;
  static const StatRow kStatRows[3];

  engine::Routine StartUp();
  engine::Routine CowRoomAlternation();
  void BuyUpgrade(const StatRow& row, int32_t upgradeCnt);
  void RefreshStatRows(const MNData& data);

  // The reference, or null with one warning per field name.
  template <class T>
  T* Need(const engine::Ref<T>& ref, std::string_view field);
  void SetLabel(const engine::Ref<engine::ui::Text>& label, std::string_view field, std::string text);
  void Show(const engine::Ref<engine::SceneObject>& obj, std::string_view field, bool shown);
  void WarnOnce(std::string_view what);

  std::string idExpSld_;
  std::string idEnemy_;
  std::string idEnemyBoss_;
  engine::RoutineHandle cowRoomRoutine_;
  std::vector<std::string_view> warned_;
};

template <class T>
T* CvsInGame::Need(const engine::Ref<T>& ref, std::string_view field) {
  if (T* p = ref.get()) return p;
  WarnOnce(field);
  return nullptr;
}
