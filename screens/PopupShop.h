#pragma once
// The shop: draws, gold packs and day passes for jewels, store products (jewel packs, timed sales, the
// start, relic and thunder packs, day passes), three daily free ad slots, the store's prices, the level
// of drawn equipment, the draw odds and the restore of earlier purchases.
//
//   PopupShop::ins->OnClickPetBuy(1);           // 500 jewels: 11 pets granted and revealed
//   PopupShop::ins->OnCompleteIapRefresh(true, "kelvaris_jewel_2_100");  // jewels fly from pack 2's row
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/eGemConsumWhere.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "sdk/AdManager.h"

class CellShopFree;
class CellShopTime;
class PopupGetPet;
class UECenterOnChild;
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
namespace engine::ui {
class ContentSizeFitter;
class ScrollRect;
class Text;
}  // namespace engine::ui

class PopupShop : public engine::Component {
 public:
  // Jewel prices of the draws (one and eleven), with what they give, and of the three gold packs.
  static constexpr std::array<int32_t, 2> kDrawPrices{50, 500};
  static constexpr std::array<int32_t, 2> kItemDraws{1, 11};
  static constexpr std::array<int32_t, 2> kSkillDraws{10, 110};
  static constexpr std::array<int32_t, 2> kPetDraws{1, 11};
  static constexpr std::array<int32_t, 3> kCoinPrices{100, 250, 500};
  // A gold pack's fly-out: pieces of one gold each, credited as they land on top of the pack.
  static constexpr int32_t kCoinFlyGold = 12;
  static constexpr int32_t kCoinFlyPieces = 12;
  static constexpr int32_t kJewelPackFlyPieces = 12;
  // The free slots' rewards.
  static constexpr int32_t kFreeJewels = 50;
  static constexpr int32_t kFreeJewelFlyPieces = 5;
  static constexpr int32_t kFreeSkillCards = 10;
  static constexpr int32_t kFreePets = 1;
  // The ad-removal pass's daily gold, as its row shows it.
  static constexpr int64_t kDayGold = 322122547050;
  static constexpr float kRelayoutDelay = 0.1f;
  static constexpr float kDrawMoveDelay = 0.1f;
  static constexpr float kDrawMoveDuration = 0.1f;
  static constexpr float kDrawRootOffset = -195.0f;
  // _tempPid of the start pack's two rows; 0..2 are the jewel packs.
  static constexpr int32_t kStartPackSale = -2;
  static constexpr int32_t kStartPack = -1;

  // The live shop, set at creation.
  static inline engine::Ref<PopupShop> ins;

  engine::Ref<engine::SceneObject> _goStartPack;
  engine::Ref<engine::SceneObject> _goSaleRoot;
  engine::Ref<engine::SceneObject> _goRelicsPack;
  std::array<engine::Ref<engine::Transform>, 3> _tsJewel;
  std::array<engine::Ref<engine::Transform>, 3> _tsGold;
  std::array<engine::Ref<engine::ui::Text>, 3> _txtGoldCnt;
  std::vector<engine::Ref<engine::ui::Text>> _txtItemLv;
  engine::Ref<engine::ui::Text> _txtDayGold;
  engine::Ref<engine::ui::Text> _txtStartPackPrice;
  engine::Ref<engine::ui::Text> _txtRelicsPackPrice;
  engine::Ref<engine::ui::Text> _txtStartPackSalePrice;
  engine::Ref<engine::ui::Text> _txtStartPackPrice2;
  engine::Ref<engine::ui::Text> _txtThunderSkillPackPrice;
  std::array<engine::Ref<engine::ui::Text>, 3> _txtJewelPrice;
  std::array<engine::Ref<engine::ui::Text>, 3> _txtAdsRemovePrice;
  std::array<engine::Ref<engine::ui::Text>, 3> _txtDayJewelPrice;
  // The store row last chosen: -2 start-pack sale, -1 start pack, 0..2 jewel pack.
  int32_t _tempPid = 0;
  std::array<engine::Ref<CellShopTime>, 3> _saleGemCells;
  std::array<engine::Ref<CellShopTime>, 4> _saleHeroCells;
  engine::Ref<engine::SceneObject> _goStartPackSaleRoot;
  engine::Ref<engine::SceneObject> _goThunderSkillPackRoot;
  engine::Ref<CellShopFree> _cellGemFree;
  engine::Ref<CellShopFree> _cellPetFree;
  engine::Ref<CellShopFree> _cellSkillFree;
  // The pet reveal; the lobby's when unset.
  engine::Ref<PopupGetPet> _popupPetGet;
  engine::Ref<engine::SceneObject> _goHeroSaleRoot;
  std::vector<engine::Ref<engine::SceneObject>> _goHeroSaleList;
  engine::Ref<engine::SceneObject> _goPackRoot;
  engine::Ref<engine::SceneObject> _goDayGold;
  engine::Ref<engine::SceneObject> _goDayJewel;
  std::vector<engine::Ref<engine::SceneObject>> _goPackList;
  engine::Ref<engine::ui::ContentSizeFitter> _contentSizeFitter;
  engine::Ref<UECenterOnChild> _mgScl;
  engine::Ref<engine::ui::ScrollRect> _scroll;
  engine::Ref<engine::RectTransform> _tsPetRoot;

  // ---- Redraws
  // Everything the shop shows, each time it becomes active.
  void RefreshUI();
  // The timed sale cells and whether the sale row shows.
  void RefreshSaleCell();
  void UpdateHeroSaleCheck();
  void UpdatePcakCheck();
  void RefreshIapPrice();
  void RefreshGoldCnt();
  void RefreshLevelText();
  // A purchase result, after the store's grant: blocker down, one-time rows, the jewel pack's fly-out.
  void OnCompleteIapRefresh(bool rst, std::string_view pid);

  // ---- Jewel rows (idx from the row's button); "local_45" when short, nothing spent
  // "local_299" first when the equipment storage is full.
  void OnClickItem(int32_t idx);
  void OnClickSkillBuy(int32_t idx);
  void OnClickPetBuy(int32_t idx);
  void OnClickCoin(int32_t idx);

  // ---- Store rows
  void OnClickJewelBuy(int32_t idx);
  void OnClickStartPack();
  void OnClickStartPackSale();
  // The start and jewel packs by _tempPid; nothing while the shop is inactive.
  void OnClickIapBuy();
  void OnClickAdsRemove(int32_t idx);
  void OnClickJewelDay(int32_t idx);
  void OnClickThunderPackage();
  void OnClickRelicsPackage();
  void OnStoreRestore();

  // ---- Free ad slots: one reward each per UTC day
  void OnClickGemAds();
  void OnClickSkillAds();
  void OnClickPetAds();
  void RewardCallback(Zandrel::RewardedAdResult result);
  void RewardCallbackSkill(Zandrel::RewardedAdResult result);
  void RewardCallbackPet(Zandrel::RewardedAdResult result);

  // ---- Other entries
  // Opens the shop and, 0.1 s later, scrolls to the draw section.
  void OnMoveDrawRoot();
  void OnClickItemGachaProbability();

  // ---- Probes the callers' tests read: what the purchase grant asked of the shop
  struct IapRefresh {
    bool rst = false;
    std::string pid;
  };
  std::vector<IapRefresh> iapRefreshes;
  int32_t saleCellRefreshCount = 0;

 protected:
  void Awake() override { ins = this; }
  void OnEnable() override { RefreshUI(); }
  void Update() override;

 private:
  // Spends price jewels at where; false (with "local_45") when short.
  bool SpendJewels(int32_t price, eGemConsumWhere where);
  // Re-fits the content and re-applies the scroller's start, kRelayoutDelay from now.
  void Relayout();
  // A free slot's reward, once per day: the slot off, its key 1, the sale row redrawn.
  bool TakeFreeSlot(Zandrel::RewardedAdResult result, std::string_view key);
  void CloseFreeSlot(CellShopFree* cell, std::string_view key);
  PopupGetPet* PetReveal() const;
};
