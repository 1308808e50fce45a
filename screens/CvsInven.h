#pragma once
// The menu canvas of the lobby scene: the tab bar and the panels it opens, the back key, the notification
// dots, the four timed offers with their count-downs, the one-time questions and the reward fly-outs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

class PopupGetItem;
class PopupGetScroll;
class PopupGetSkill;
class PopupItem;
class PopupQuestion;
class PopupRelics;
class PopupSetItemInfo;
class PopupShop;
class PopupSkill;
class PopupUpdateNote;
class UIFade;
class UIHalloweenPack;
class UIHeroChange;
struct SSItemData;
struct SSRelicsData;
struct SSSkillData;
namespace engine {
class Transform;
}
namespace engine::ui {
class Canvas;
class CanvasGroup;
class Text;
}  // namespace engine::ui

class CvsInven : public engine::Component {
 public:
  // Panel slots of _goPopupList that the menu opens itself; the scene fixes the others.
  static constexpr int32_t kPanelUpgrade = 0;
  static constexpr int32_t kPanelItem = 1;
  static constexpr int32_t kPanelSkill = 2;
  static constexpr int32_t kPanelRelics = 3;
  static constexpr int32_t kPanelStages = 4;
  static constexpr int32_t kPanelEventShop = 21;
  static constexpr int32_t kPanelSlots = 22;
  // Tabs 3 and 4 open once the best wave passes this.
  static constexpr int32_t kLockedTabsBestWave = 10;
  // The timed offers, by pack index: grow, thunder, pet, skill.
  static constexpr int32_t kPackCount = 4;
  static constexpr int32_t kGrowPack = 0;
  static constexpr int32_t kPetPack = 2;
  static constexpr int32_t kPackSeconds = 900;
  static constexpr int32_t kFirstGrowPackSeconds = 1800;
  static constexpr int32_t kGrowPackBlockingHero = 3;
  static constexpr int32_t kNataHero = 8;
  static constexpr int32_t kNataLevel = 40;
  // The save notice shows until it has been confirmed this many times.
  static constexpr int32_t kSaveNoticeConfirms = 4;
  static constexpr float kAllOpenPackDelay = 1.0f;
  static constexpr float kCoinSpacing = 0.12f;
  static constexpr float kEventTokenSpacing = 0.1f;
  static constexpr int32_t kEquipmentTypes = 5;

  // The menu canvas; null outside the lobby scene.
  static inline engine::Ref<CvsInven> ins;

  // The menu's canvas and its group: an arena room fades them out and the match end brings them back.
  engine::Ref<engine::ui::Canvas> _canvas;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  // The full-screen panels of the tab bar and the other menu entries, by slot (null: no panel there).
  std::vector<engine::Ref<engine::SceneObject>> _goPopupList;
  engine::Ref<PopupItem> _popupItem;
  engine::Ref<PopupSkill> _popupSkill;
  engine::Ref<PopupRelics> _popupRelics;
  engine::Ref<PopupShop> _popupShop;
  engine::Ref<UIHeroChange> _heroChange;
  // The skill-card reveal; LobbyPopupManager's panel when unset.
  engine::Ref<PopupGetSkill> _popupGetSkill;
  // The equipment draw's reveal; LobbyPopupManager's panel when unset.
  engine::Ref<PopupGetItem> _popupGetItem;
  engine::Ref<PopupGetScroll> _popupGetScroll;
  engine::Ref<PopupSetItemInfo> _popupSetItemInfo;
  engine::Ref<PopupUpdateNote> _popupUpdateNote;
  engine::Ref<UIHalloweenPack> _uiHalloweenPack;
  engine::Ref<PopupQuestion> _popupQuit;
  engine::Ref<PopupQuestion> _popupReview;
  // The dots of the equipment, skills, relics, shop and arena buttons, then of the post box and options.
  engine::Ref<engine::SceneObject> _goEqNoti;
  engine::Ref<engine::SceneObject> _goSkillNoti;
  engine::Ref<engine::SceneObject> _goRelicsNoti;
  engine::Ref<engine::SceneObject> _goShopNoti;
  engine::Ref<engine::SceneObject> _goPvpNoti;
  engine::Ref<engine::SceneObject> _goPostNoti;
  engine::Ref<engine::SceneObject> _goOptionNoti;
  // The cover of the arena button while the arena is locked.
  engine::Ref<engine::SceneObject> _goPvpLock;
  // The level-up banner's object (it carries FX_LevelUp); off while no banner shows.
  engine::Ref<engine::SceneObject> _goLevelUp;
  // Where the relic fly-out lands.
  engine::Ref<engine::Transform> _tsRelicsIcon;
  // The timed offer panels, the buttons that reopen them and the time left on those buttons.
  std::array<engine::Ref<UIFade>, kPackCount> _packList;
  std::array<engine::Ref<engine::SceneObject>, kPackCount> _packBtnList;
  std::array<engine::Ref<engine::ui::Text>, kPackCount> _packTimeList;
  // The wing-8 offer panel.
  engine::Ref<UIFade> _goWingPackPopup;
  // The hero-8 offer panel.
  engine::Ref<UIFade> _goNata;
  // The two dated-event panels.
  engine::Ref<UIFade> _goEvent1;
  engine::Ref<UIFade> _goEvent2;
  // The daily gold and daily jewel claim panels; a pass purchase shows its own.
  engine::Ref<engine::SceneObject> _goDayGold;
  engine::Ref<engine::SceneObject> _goDayJewel;
  // The notice about saving shown at the first entries into the lobby.
  engine::Ref<engine::SceneObject> _goPopupSave;
  // Game seconds gathered towards the offer timers' next one-second step.
  float _timeTick = 0.0f;

  // ---- Tabs and panels
  // Toggles panel idx of the tab bar: closes every menu panel, then opens idx unless it was the open one.
  // Tabs 3 and 4 do nothing at all until the best wave passes 10.
  void OnClickBottomButton(int32_t idx);
  // Deactivates every panel of the menu at once (no fade); true when one was open.
  bool PopupAllClose();
  // Fades in the dated-event shop.
  void OpenHalloweenPopup();
  // Fades in the event panel of the current event kind.
  void OnClickEvent();
  // Fades out both event panels.
  void CloseEventPopup();
  // The save notice's confirm button: counts the confirm and hides the notice.
  void OnClickSavePopupOk();

  // ---- Timed offers
  // Timed pack offer 0..3 (grow, thunder, pet, skill), unless its timer runs (or, for the pet pack, every
  // pet is owned): 15 minutes and the panel.
  void OpenPack(int32_t idx);
  // One second later opens the timed pack offers 1, 2 and 3.
  void AllOpenPack();
  // The one-time grow-pack offer (once per install).
  void FirstOpenGrowPack1();
  // The offer timers' frame step: the buttons, and once a second the count-down and its labels.
  void CheckPackTimer();

  // ---- Dots and questions
  // The arena lock below its stage, then the notice dots.
  void CheckPvpOpen();
  // Sets the menu's notification dots from the plain preferences.
  void RefreshNoti();
  // The post-box and options dots from the post box's state, with a floating notice while mail waits.
  void RefreshPostNoti();
  // The store-review question (once per install).
  void ShowReviewPopup();
  // Switches the level-up banner on.
  void ShowLevelUp();

  // ---- Rewards
  // Spawns aniCnt gold pieces (2..4 at random when 0) 0.12 s apart, flying from uiPos to the gold counter;
  // together they credit exactly coin, the last piece carrying the remainder.
  void CreateCoin(engine::Vector3 uiPos, int32_t coin, int32_t aniCnt);
  // Creates, stores and reveals cnt random items (set items too when asked).
  void GetRandomItem(int32_t cnt, bool includeSetItem);
  // Shows the enhance-scroll toast, adds the scrolls and saves the item and user records.
  void GetScrollCnt(int32_t count);
  // A positive amount shows the experience popup, is added to the player's experience and saved on the
  // device; 0 or less does nothing.
  void GetExp(int32_t amount);

  // ---- Offer wall
  // Behind the blocker and the tracking-consent gate, opens the offer wall; "Ad_load_fail" floats when it
  // could not be shown, and the blocker drops either way.
  void OnClcickOfferWall();
  // A test entry bound to no control: a rewarded ad under "REWARD_TEST" whose result is only logged.
  void OnClickRewardAd();

  // ---- Entries of the screens built elsewhere
  // Opens the set-item detail panel on the item.
  void ShowSetItemDetail(std::shared_ptr<SSItemData> item);
  // Redraws the cells of the skill screen.
  void RefreshSkill();
  // Redraws the cells of the relic screen.
  void RefreshRelics();
  // A pooled relic cell showing the relic flies from uiPos to the relic tab icon.
  void CreateRelics(engine::Vector3 uiPos, std::shared_ptr<SSRelicsData> relicsData);
  // Redraws the level shown on the shop's equipment draws while the shop is open.
  void RefreshShopItemLevel();
  // Shows the skill reward popup for that entry (as it was before the grant) and card count.
  void GetSkillPopup(std::shared_ptr<SSSkillData> tempSkillData, int32_t addCnt);
  // Redraws the shop's gold-pack amounts while the shop is open.
  void RefreshShopGoldCnt();
  // Writes the store's localised prices into the shop, the hero screen and the rebirth screen.
  void IapTextPriceUpdate();
  // Shows the thunder skill pack's cards, which its purchase grant applied: the entries of skill types
  // 12..15 as they were before the grant, 50 cards each.
  void GetThunderSkillPackBuy(std::vector<std::shared_ptr<SSSkillData>> before);
  // Draws and grants that many random skill cards (thunder skills only when asked) and shows them.
  void GetRandomSkill(int32_t count, bool thunderOnly);
  // Shows skill entries already granted, element i with card count i; onClose runs when the reveal closes.
  void GetSkill(std::vector<std::shared_ptr<SSSkillData>> tempSkillDataList, std::vector<int32_t> addCnt,
                std::function<void()> onClose = {});
  // Adds that much event currency, saves the user record, then flies as many tokens from the world
  // origin (display only).
  void GetHalloweenCnt(int32_t count);
  // Flies cnt event tokens from pos to the HUD's event button, 0.1 s apart.
  void CreateHalloweenCurruncy(engine::Vector3 pos, int32_t cnt);
  // Grants the event store bundle without a purchase; bound to no control (only the bundle's purchase
  // callback grants it).
  void OnCompleteHalloweenPackBuy();

  // ---- Probes the callers' tests read: what was asked of the menu, the latest kProbesKept calls of each
  static constexpr size_t kProbesKept = 64;
  int32_t popupAllCloseCount = 0;
  int32_t closeEventPopupCount = 0;
  std::vector<int32_t> openedPacks;       // idx of each OpenPack, refused ones included
  std::vector<int32_t> bottomButtonTabs;  // idx of each OnClickBottomButton, refused ones included
  std::vector<int32_t> scrollGrants;      // count of each GetScrollCnt
  struct CoinFlight {
    engine::Vector3 pos;
    int32_t coin = 0;
    int32_t aniCnt = 0;
  };
  std::vector<CoinFlight> coinFlights;
  // The skill reveals asked for, each shown in the skill reward popup as well.
  struct SkillReward {
    std::shared_ptr<SSSkillData> shown;
    int32_t addCnt = 0;
  };
  std::vector<SkillReward> skillRewards;
  struct SkillListReward {
    std::vector<std::shared_ptr<SSSkillData>> shown;
    std::vector<int32_t> addCnt;
    bool hasCloseAction = false;
  };
  std::vector<SkillListReward> skillListRewards;
  int32_t thunderSkillPackGrants = 0;
  struct SkillDraw {
    int32_t count = 0;
    bool thunderOnly = false;
  };
  std::vector<SkillDraw> randomSkillDraws;

  int32_t relicsRefreshCount = 0;
  struct RelicFlight {
    engine::Vector3 pos;
    std::shared_ptr<SSRelicsData> relics;
  };
  std::vector<RelicFlight> relicFlights;

  // ---- Pending: what the calls above were asked, recorded until the screens are built
  int32_t shopItemLevelRefreshCount = 0;
  int32_t shopGoldRefreshCount = 0;
  int32_t iapPriceUpdateCount = 0;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine RefreshNextFrame();
  void CheckBackKey();
  // The menu's skill reveal, else the lobby's; null (logged) when there is neither.
  PopupGetSkill* SkillReveal() const;
  // Spawns one gold piece carrying amount; credits it at once when no piece can fly.
  void SpawnCoin(engine::Vector3 uiPos, int32_t amount);
  template <class T>
  static void Probe(std::vector<T>& probe, T value);

  bool warnedNoCoin_ = false;
  bool warnedNoRelicFx_ = false;
};

template <class T>
void CvsInven::Probe(std::vector<T>& probe, T value) {
  if (probe.size() >= kProbesKept) probe.erase(probe.begin());
  probe.push_back(std::move(value));
}
