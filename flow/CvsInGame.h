#pragma once
// The in-game HUD of the lobby scene, drawn over the battle view during every stage: the gold and jewel
// counters, the three stat-upgrade rows with their purchase buttons, the level and experience bar, the
// wave gauge, the boss HP bar, the cow-room top bar, the guide-quest bar and the cover that hides the
// battle view while a stage is swapped, the fly-ins of loot and the ad-gold offer. It owns no game state:
// every number comes from MNData, and every change goes through MNData and is saved (loot credits at the
// end of the frame, so a boss kill's landings store the record once).
//
// Sources: CvsInGame.cpp (start-up, counters, upgrades, bars, fades, cow room), CvsInGame_Quest.cpp (the
// guide-quest bar), CvsInGame_Loot.cpp (loot fly-ins and credits, the ad-gold offer). The scene builds it in
// flow/HudLayout.cpp; build it inactive, set the references, then activate it (each enable refreshes everything once
// MNData and MNRes exist).
//
// A reference the scene left null skips its display, with one warning per field.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/eGemConsumWhere.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

class Entity;
class UIFade;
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
  static constexpr std::string_view kAddGoldTag = "ADD_GOLD";
  static constexpr std::string_view kAddJewelTag = "ADD_JEWEL";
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

  // ---- Skill bar and auto skill (CvsInGame_Skill.cpp)
  // The skill buttons of slots 1..4: icon, background (white when castable, grey otherwise) and lock mark.
  std::vector<engine::Ref<engine::ui::Image>> _imgSkill;
  std::vector<engine::Ref<engine::ui::Image>> _imgSkillBg;
  std::vector<engine::Ref<engine::SceneObject>> _imgSkillLock;
  // The tick of the auto-skill toggle, the ad-granted time left and the watch-an-ad offer.
  engine::Ref<engine::SceneObject> _goAutoCheck;
  engine::Ref<engine::ui::Text> _txtAutoSkillTime;
  engine::Ref<UIFade> _goAutoAdsPopup;
  // One button per equipment preset, in preset order.
  std::vector<engine::Ref<engine::ui::Image>> _imgBattleSlotBtnList;

  // Local keys: auto skill on (1) or off, and the seconds of ad-granted auto skill left.
  static constexpr std::string_view kAutoSkillKey = "AUTO_SKILL";
  static constexpr std::string_view kAutoAdsTimeKey = "AUTO_ADS_TIME";

  // The hero's frame: castable skills (one entry per button at least) and the mana fraction. Allocates nothing.
  void UpdateSkill(const std::vector<bool>& checkList, float manaPer);
  // Sets the icon of each skill slot from the store's skill-slot table.
  void RefreshSkillIcon();
  // The skill button of slot idx (1..4).
  void OnClickSkill(int32_t idx);
  // The preset button idx: switches the equipment preset, unless it is the one in use or the hero is down.
  void OnClickSlot(int32_t idx);
  // Greys the preset button of the current equipment preset.
  void RefreshBattleSlotUI();
  // The auto-skill toggle: offers the ad when there is no time left, else toggles the hero's auto skill.
  void OnClickAutoCheck();
  // Switches automatic skill use on / off: the hero's flag, the key and the tick.
  void OnAutoSkill();
  void OffAutoSkill();
  // Shows the remaining ad-granted auto-skill time (empty at 0 or less, or for an ad-free player).
  void UpdateAutoSkillTime(int32_t time);

  // ---- Loot credit and the ad-gold offer (CvsInGame_Loot.cpp)
  // Gold coins of one kill flying from worldPos to the gold counter; aniCnt 0 picks 2 to 4 pieces. Each
  // piece carries the whole kill amount (a boss: 4 times, on ten times the pieces) and credits it on
  // landing.
  void CreateCoin(engine::Vector3 worldPos, bool isBoss, int32_t aniCnt);
  // Pet-stone pieces from worldPos (visual only; the caller has added the stones).
  void CreatePetStone(engine::Vector3 worldPos, int32_t cnt);
  // Jewel pieces from the HUD position pos to the jewel counter (aniCnt 0: four). The last piece, or the
  // fourth of more, carries cnt and credits it on landing; the others credit 0.
  void CreateJewel(int32_t cnt, engine::Vector3 pos, int32_t aniCnt);
  // One equipment drop at worldPos: kept with a fly-in, or sold at once (also when the storage is full).
  void CreateRandItem(engine::Vector3 worldPos, bool sell, bool setItem);
  // A landing gold piece: credits addGold with a 0.4 s count-up on real time; the stage total and, in the
  // Gold stage with the cover clear, the stage title follow.
  void AddGold(int64_t addGold);
  // A landing jewel piece: credits addJewel with a 0.3 s count-up on real time.
  void AddJewel(int32_t addJewel);
  // The ad-gold offer: reopened at once with force; else on every fourth unforced call on the main stage
  // line (the count moves on any stage type).
  void AdsCoinCheck(bool force);

  // The ad-gold offer button.
  engine::Ref<UIFade> _goAdsCoinBtn;
  // Unforced AdsCoinCheck calls so far; never reset.
  int32_t _waveCnt = 0;

  static constexpr float kCoinSpacing = 0.12f;
  static constexpr float kBossCoinSpacing = 0.03f;
  static constexpr float kPetStoneSpacing = 0.05f;
  static constexpr float kJewelSpacing = 0.12f;
  static constexpr float kGoldCountUpTime = 0.4f;
  static constexpr float kJewelCountUpTime = 0.3f;

  // ---- Probes the tests read: call counts, the last time shown, and the latest kProbesKept calls of each
  // loot operation, oldest first
  static constexpr size_t kProbesKept = 256;
  int32_t skillIconRefreshCount = 0;
  int32_t battleSlotRefreshCount = 0;
  int32_t autoSkillTimeShown = 0;
  int32_t autoSkillOffCount = 0;
  std::vector<int32_t> jewelFlights;  // cnt of each CreateJewel
  std::vector<engine::Vector3> jewelFlightFrom;  // pos of each CreateJewel
  std::vector<bool> adsCoinChecks;    // force of each AdsCoinCheck
  std::vector<int64_t> goldAdds;      // of each AddGold
  std::vector<int32_t> jewelAdds;     // of each AddJewel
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
  // Auto skill (CvsInGame_Skill.cpp).
  void SetUpAutoSkill();
  engine::Routine OffAutoSkillOnceStaged();
  void SetAutoSkill(bool on);
  void BuyUpgrade(const StatRow& row, int32_t upgradeCnt);
  void RefreshStatRows(const MNData& data);

  // The reference, or null with one warning per field name.
  template <class T>
  T* Need(const engine::Ref<T>& ref, std::string_view field);
  void SetLabel(const engine::Ref<engine::ui::Text>& label, std::string_view field, std::string text);
  void Show(const engine::Ref<engine::SceneObject>& obj, std::string_view field, bool shown);
  void WarnOnce(std::string_view what);
  template <class T>
  static void Probe(std::vector<T>& probe, T value);

  // Loot (CvsInGame_Loot.cpp).
  struct CoinFlight;
  struct JewelFlight;
  void SpawnCoin(const CoinFlight& flight);
  void SpawnPetStone(engine::Vector3 worldPos);
  void SpawnJewel(const JewelFlight& flight, int32_t index);
  // Calls spawn at delay seconds of game time, unless the HUD is gone by then.
  void Schedule(float delay, std::function<void(CvsInGame&)> spawn);
  // worldPos seen by the battle camera, as a HUD position (z 0); false without either camera.
  bool ToHudPosition(engine::Vector3 worldPos, engine::Vector3& hudPos);
  // "Ui_CoinGoal" on a counter's icon.
  void CoinGoal(const engine::Ref<engine::Transform>& icon, std::string_view field);
  void ReopenAdsCoin();

  std::string idExpSld_;
  std::string idEnemy_;
  std::string idEnemyBoss_;
  std::string idAddGold_;
  std::string idAddJewel_;
  engine::RoutineHandle cowRoomRoutine_;
  std::vector<std::string_view> warned_;
};

template <class T>
void CvsInGame::Probe(std::vector<T>& probe, T value) {
  if (probe.size() >= kProbesKept) probe.erase(probe.begin());
  probe.push_back(std::move(value));
}

template <class T>
T* CvsInGame::Need(const engine::Ref<T>& ref, std::string_view field) {
  if (T* p = ref.get()) return p;
  WarnOnce(field);
  return nullptr;
}
