#pragma once
// The menu canvas of the lobby scene: its tabs, screens, offers and notification dots.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"

class PopupItem;
class UIFade;
struct SSRelicsData;
struct SSSkillData;
namespace engine::ui {
class Canvas;
class CanvasGroup;
}  // namespace engine::ui

class CvsInven : public engine::Component {
 public:
  // The menu canvas; null outside the lobby scene.
  static inline engine::Ref<CvsInven> ins;

  // The menu's canvas and its group: an arena room fades them out and the match end brings them back.
  engine::Ref<engine::ui::Canvas> _canvas;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  // The item screen.
  engine::Ref<PopupItem> _popupItem;
  // The wing-8 offer panel.
  engine::Ref<UIFade> _goWingPackPopup;
  // The daily gold and daily jewel claim panels; a pass purchase shows its own.
  engine::Ref<engine::SceneObject> _goDayGold;
  engine::Ref<engine::SceneObject> _goDayJewel;
  // The level-up banner's object (it carries FX_LevelUp); off while no banner shows.
  engine::Ref<engine::SceneObject> _goLevelUp;

  // Sets the menu's notification dots from the plain preferences.
  void RefreshNoti();
  // Toggles panel idx of the tab bar: closes every menu panel, then opens idx unless it was the open one.
  void OnClickBottomButton(int32_t idx);
  // Redraws the cells of the skill screen.
  void RefreshSkill();
  // Redraws the cells of the relic screen.
  void RefreshRelics();
  // A pooled relic cell showing the relic flies from uiPos to the relic tab icon.
  void CreateRelics(engine::Vector3 uiPos, std::shared_ptr<SSRelicsData> relicsData);
  // One second later opens the timed pack offers 1, 2 and 3.
  void AllOpenPack();
  // Redraws the level shown on the shop's equipment draws while the shop is open.
  void RefreshShopItemLevel();
  // Switches the level-up banner on.
  void ShowLevelUp();
  // Shows the skill reward popup for that entry and card count.
  void GetSkillPopup(std::shared_ptr<SSSkillData> tempSkillData, int32_t addCnt);
  // The one-time grow-pack offer (once per install).
  void FirstOpenGrowPack1();
  // The store-review question (once per install).
  void ShowReviewPopup();
  // The arena lock below its stage, then the notice dots.
  void CheckPvpOpen();
  // Redraws the shop's gold-pack amounts while the shop is open.
  void RefreshShopGoldCnt();
  // Timed pack offer 0..3 (grow, thunder, pet, skill), unless its timer runs.
  void OpenPack(int32_t idx);
  // Writes the store's localised prices into the shop, the hero screen and the rebirth screen.
  void IapTextPriceUpdate();
  // Grants the thunder skill pack's cards and shows them in the skill reward popup.
  void GetThunderSkillPackBuy();
  // A positive amount shows the experience popup, is added to the player's experience and saved on the
  // device; 0 or less does nothing.
  void GetExp(int32_t amount);
  // Draws and grants that many random skill cards (thunder skills only when asked) and shows them.
  void GetRandomSkill(int32_t count, bool thunderOnly);
  // Adds that much event currency, saves the user record and flies the tokens.
  void GetHalloweenCnt(int32_t count);
  // Deactivates every panel of the menu at once (no fade); true when one was open.
  bool PopupAllClose();
  // Fades out both event panels.
  void CloseEventPopup();
  // Spawns aniCnt gold pieces (2..4 at random when 0) flying from uiPos to the gold counter, each crediting
  // its share of coin when it lands.
  void CreateCoin(engine::Vector3 uiPos, int32_t coin, int32_t aniCnt);
  // Shows the enhance-scroll toast, adds the scrolls and saves the item record.
  void GetScrollCnt(int32_t count);

  // ---- Pending: what the calls above were asked, recorded until the screens are built
  struct RelicFlight {
    engine::Vector3 pos;
    std::shared_ptr<SSRelicsData> relics;
  };
  struct SkillReward {
    std::shared_ptr<SSSkillData> shown;
    int32_t addCnt = 0;
  };
  int32_t relicsRefreshCount = 0;
  int32_t openPackCount = 0;
  int32_t shopItemLevelRefreshCount = 0;
  std::vector<RelicFlight> relicFlights;
  std::vector<SkillReward> skillRewards;
  // Shows skill entries already granted, element i with card count i; onClose runs when the reveal closes.
  void GetSkill(std::vector<std::shared_ptr<SSSkillData>> tempSkillDataList, std::vector<int32_t> addCnt,
                std::function<void()> onClose = {}) {
    // pending: PopupGetSkill::InitMulti and its close event
    skillListRewards.push_back({std::move(tempSkillDataList), std::move(addCnt), static_cast<bool>(onClose)});
  }
  struct SkillListReward {
    std::vector<std::shared_ptr<SSSkillData>> shown;
    std::vector<int32_t> addCnt;
    bool hasCloseAction = false;
  };
  std::vector<SkillListReward> skillListRewards;
  int32_t growPackOfferCount = 0;
  int32_t reviewPopupCount = 0;
  int32_t pvpOpenCheckCount = 0;
  int32_t shopGoldRefreshCount = 0;
  std::vector<int32_t> openedPacks;
  int32_t iapPriceUpdateCount = 0;
  int32_t thunderSkillPackGrants = 0;
  std::vector<int32_t> bottomButtonTabs;
  struct SkillDraw {
    int32_t count = 0;
    bool thunderOnly = false;
  };
  std::vector<SkillDraw> randomSkillDraws;
  std::vector<int32_t> halloweenGrants;
  std::vector<int32_t> scrollGrants;
  int32_t popupAllCloseCount = 0;
  int32_t closeEventPopupCount = 0;
  struct CoinFlight {
    engine::Vector3 pos;
    int32_t coin = 0;
    int32_t aniCnt = 0;
  };
  std::vector<CoinFlight> coinFlights;

 protected:
  void Awake() override { ins = this; }
};
