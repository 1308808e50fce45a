/*
 * Redraws the shop from player data and local preferences, and turns its button clicks into jewel
 * spending, store purchases or rewarded ads. Activation runs RefreshUI, which sets the rows,
 * prices and labels and then schedules a delayed re-layout, while Update keeps two section roots
 * in step with their children. Jewel rows check every condition before SpendJewels, then grant and
 * save. Purchases come back through OnCompleteIapRefresh, which matches rows by product id. Ad
 * results pass TakeFreeSlot, then the grant, then CloseFreeSlot, in that order. Delayed and
 * asynchronous callbacks hold a Ref and do nothing when it yields null.
 */
#include "screens/PopupShop.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/player/DataType.h"
#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "flow/CvsInGame.h"
#include "flow/CvsLoading.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNRes.h"
#include "framework/Util.h"
#include "screens/CellShopFree.h"
#include "screens/CellShopTime.h"
#include "screens/CvsInven.h"
#include "screens/ItemGachaProbabilityPop.h"
#include "screens/LobbyRequests.h"
#include "screens/PopupGetPet.h"
#include "screens/ScreenViews.h"
#include "sdk/IAPManager.h"
#include "ui_kit/UECenterOnChild.h"
#include "ui_kit/UIFade.h"

namespace {

using Util = kelvaris::Util;

// Each free-slot key has two uses: it names the rewarded ad request, and as a local preference it
// is nonzero once the slot is taken. Changing one of these strings changes both.
constexpr std::string_view kFreeGemKey = "SHOP_FREE_GEM_1";
constexpr std::string_view kFreeSkillKey = "SHOP_FREE_SKILL_1";
constexpr std::string_view kFreePetKey = "SHOP_FREE_PET_1";
constexpr std::string_view kRelicsPackKey = "RELICS_PACK_BUY";
constexpr std::string_view kShopNotiKey = "SHOP_NOTI";
constexpr std::string_view kBossEqClearKey = "BOSS_EQ_STAGE_CLEAR";
constexpr const char* kRelayoutKey = "ShopRelayout";
constexpr const char* kDrawMoveKey = "ShopDrawMove";

using kelvaris::screens::Show;

// Writes the label only when its text changes.
void Write(engine::ui::Text* label, std::string text) {
  if (label && label->text() != text) label->SetText(std::move(text));
}

// The store's price text of the product, when the store has one; else the label keeps its text.
void WritePrice(engine::ui::Text* label, std::string_view pid) {
  if (!label) return;
  std::string price = Util::GetInAppPriceStr(pid);
  if (!price.empty()) Write(label, std::move(price));
}

// Without a language manager the key itself is returned, so a label or alert shows "local_45", for
// example, rather than nothing.
std::string Text(std::string_view key) {
  auto language = LanguageManager::Instance();
  return language ? language->GetText(key) : std::string(key);
}

// A key that was never written reads as 0, so the slot counts as still available.
bool FreeSlotTaken(std::string_view key) { return LocalPrefsEx::getInt(key, 0) != 0; }

// Reads activeSelf, the child's own flag, because the result switches the parent of these objects.
// A test that also took the parent into account would stay false once the parent was hidden, and
// the section could not come back. An empty list, or one of unset entries, gives false.
bool AnyActive(const std::vector<engine::Ref<engine::SceneObject>>& list) {
  return std::any_of(list.begin(), list.end(), [](const auto& go) { return go && go->activeSelf(); });
}

// A row index from a button; anything else is logged and refused.
bool ValidRow(int32_t idx, size_t rows, const char* row) {
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // number. With two draw prices, rows 0 and 1 pass and row 2 is refused.
  if (idx >= 0 && static_cast<size_t>(idx) < rows) return true;
  Debug::LogWarning(std::string("PopupShop: no ") + row + " row " + std::to_string(idx));
  return false;
}

// An unset anchor gives the origin, so a reward animation still has a starting point.
engine::Vector3 PositionOf(const engine::Ref<engine::Transform>& anchor) {
  return anchor ? anchor->position() : engine::Vector3(0, 0, 0);
}

}  // namespace

// The shop's own reference wins; the shared instance is looked up at call time, so a reveal
// created after the shop is still found.
PopupGetPet* PopupShop::PetReveal() const { return _popupPetGet ? _popupPetGet.get() : PopupGetPet::Instance.get(); }

void PopupShop::Update() {
  UpdateHeroSaleCheck();
  UpdatePcakCheck();
}

// Polled from Update because the cells switch on and off individually. The section hides when its
// last cell goes and returns when one is shown again.
void PopupShop::UpdateHeroSaleCheck() { Show(_goHeroSaleRoot, AnyActive(_goHeroSaleList)); }

void PopupShop::UpdatePcakCheck() { Show(_goPackRoot, AnyActive(_goPackList)); }

// Nothing is redrawn without player data, so the rows keep their previous state. The rows are
// switched before Relayout is called at the end, because hiding or showing them changes the height
// the content has to fit.
void PopupShop::RefreshUI() {
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogWarning("PopupShop: no player data to show");
    return;
  }
  // A pass cannot be bought while one of its kind runs.
  Show(_goDayJewel, data->GetJewelDay() == 0);
  Show(_goDayGold, data->GetAdsDay() == 0);
  Write(_txtDayGold.get(), engine::text::Format(Text("local_350"), Util::GetDamageText(kDayGold)));
  RefreshGoldCnt();
  RefreshIapPrice();
  RefreshLevelText();
  // The sale panel offers the start pack from the third day on, once the full-price row is gone; an
  // ad-free player (who bought either) is offered neither.
  const bool adFree = data->IsAdFree();
  Show(_goStartPack, !adFree && data->GetDayCnt() < 2);
  Show(_goStartPackSaleRoot, !adFree && data->GetDayCnt() >= 2);
  RefreshSaleCell();
  Show(_goRelicsPack, LocalPrefsEx::getInt(kRelicsPackKey, 0) == 0 && data->GetBestWave() >= Util::DUNGEON_OPEN_STAGE);
  // The key is cleared before the menu is told to refresh, so that RefreshNoti already runs with
  // the shop's notice at 0.
  LocalPrefsEx::setInt(kShopNotiKey, 0);
  if (CvsInven* menu = CvsInven::ins.get()) menu->RefreshNoti();
  if (CellShopFree* cell = _cellSkillFree.get()) cell->SetEnable(!FreeSlotTaken(kFreeSkillKey));
  if (CellShopFree* cell = _cellGemFree.get()) cell->SetEnable(!FreeSlotTaken(kFreeGemKey));
  if (CellShopFree* cell = _cellPetFree.get()) cell->SetEnable(!FreeSlotTaken(kFreePetKey));
  Show(_goThunderSkillPackRoot, !data->IsThunderSkillPackBuy());
  Relayout();
}

// Runs after a delay instead of at once, and resolves the Ref again inside the callback because
// the shop may be gone by then. The fitter is toggled before the scroller's Init, so the scroller
// starts from content that has been asked to fit again.
void PopupShop::Relayout() {
  engine::Ref<PopupShop> self(this);
  Invoke(
      kRelayoutKey,
      [self] {
        PopupShop* shop = self.get();
        if (!shop) return;
        if (engine::ui::ContentSizeFitter* fitter = shop->_contentSizeFitter.get()) {
          fitter->SetEnabled(false);
          fitter->SetEnabled(true);
        }
        if (UECenterOnChild* scroller = shop->_mgScl.get()) scroller->Init();
      },
      kRelayoutDelay);
}

// A sale's product id doubles as the preference key that says whether it is running. The row's
// visibility is worked out from the flags and not from the cells, so an unset cell still counts
// towards it.
void PopupShop::RefreshSaleCell() {
  ++saleCellRefreshCount;
  const MNData* data = MNData::ins.get();
  bool anySale = false;
  for (size_t i = 0; i < _saleGemCells.size(); ++i) {
    const bool running = LocalPrefsEx::getInt(Util::kelvaris_jewel_sale[i], 0) != 0;
    if (CellShopTime* cell = _saleGemCells[i].get()) cell->gameObject()->SetActive(running);
    anySale = anySale || running;
  }
  for (size_t i = 0; i < _saleHeroCells.size(); ++i) {
    // Hero numbers start at 1 while cells start at 0, so cell 0 is tested against hero 1 and cell
    // 3 against hero 4. An owned hero's sale stays hidden even while its flag is set. Without
    // player data, no hero counts as owned.
    const bool running = LocalPrefsEx::getInt(Util::kelvaris_hero_sale_list[i], 0) != 0 &&
                         !(data && data->HasHero(static_cast<int32_t>(i) + 1));
    if (CellShopTime* cell = _saleHeroCells[i].get()) cell->gameObject()->SetActive(running);
    anySale = anySale || running;
  }
  // The free pet does not keep the row up by itself.
  Show(_goSaleRoot, !FreeSlotTaken(kFreeGemKey) || !FreeSlotTaken(kFreeSkillKey) || anySale);
}

// Each label is paired with its product by index, so the cell arrays and the id lists in Util must
// keep the same order. A product the store gives no price for leaves its label untouched.
void PopupShop::RefreshIapPrice() {
  for (size_t i = 0; i < _saleGemCells.size(); ++i) {
    if (CellShopTime* cell = _saleGemCells[i].get()) WritePrice(cell->_txtPrice.get(), Util::kelvaris_jewel_sale[i]);
  }
  for (size_t i = 0; i < _saleHeroCells.size(); ++i) {
    if (CellShopTime* cell = _saleHeroCells[i].get()) {
      WritePrice(cell->_txtPrice.get(), Util::kelvaris_hero_sale_list[i]);
    }
  }
  for (size_t i = 0; i < 3; ++i) {
    WritePrice(_txtJewelPrice[i].get(), Util::kelvaris_jewel[i]);
    WritePrice(_txtAdsRemovePrice[i].get(), Util::kelvaris_AdsRemove_100_List[i]);
    WritePrice(_txtDayJewelPrice[i].get(), Util::kelvaris_dayjewel_100_List[i]);
  }
  WritePrice(_txtStartPackPrice.get(), Util::kelvaris_startpack_100);
  // The start pack has two labels for the same full-price product; the sale row below uses a
  // product id of its own.
  WritePrice(_txtStartPackPrice2.get(), Util::kelvaris_startpack_100);
  WritePrice(_txtStartPackSalePrice.get(), Util::kelvaris_startpack_50);
  WritePrice(_txtRelicsPackPrice.get(), Util::kelvaris_relicspack_100);
  WritePrice(_txtThunderSkillPackPrice.get(), Util::kelvaris_thunderskillpack_100);
}

// Shows GetShopCoinCnt for each pack, the same call OnClickCoin uses for the grant, so the number
// on the button is worked out the same way as the gold paid out.
void PopupShop::RefreshGoldCnt() {
  const MNData* data = MNData::ins.get();
  if (!data) return;
  for (size_t i = 0; i < _txtGoldCnt.size(); ++i) {
    Write(_txtGoldCnt[i].get(), Util::GetThousandCommaText(data->GetShopCoinCnt(static_cast<int32_t>(i))));
  }
}

void PopupShop::RefreshLevelText() {
  const MNData* data = MNData::ins.get();
  if (!data) return;
  // Display only: drawn items are made at their own level.
  int32_t level = data->GetUserLevel() + 5;
  // Below the cap the label is the user level plus 5, so level 20 reads "Lv.25". Once that sum
  // reaches BEFORE_MAX_LEVEL, the stored stage count takes over: a count of 2 gives 5 * 2 + 50 + 4
  // = "Lv.64".
  if (level >= Util::BEFORE_MAX_LEVEL) level = 5 * LocalPrefsEx::getInt(kBossEqClearKey, 0) + 50 + 4;
  const std::string text = "Lv." + std::to_string(level);
  for (const auto& label : _txtItemLv) Write(label.get(), text);
}

// Callers must have checked that player data exists, because it is dereferenced here untested. A
// balance equal to the price is enough: 50 jewels pay for a 50-jewel draw and leave 0.
bool PopupShop::SpendJewels(int32_t price, eGemConsumWhere where) {
  MNData& data = *MNData::ins;
  if (data.GetJewel() < price) {
    MNRes::ShowSimpleAleart(Text("local_45"));
    return false;
  }
  data.UseJewel(price, true, where);
  return true;
}

// Row 0 pays 50 jewels for 1 item and row 1 pays 500 for 11. The menu, the row and the storage are
// all checked before the payment, so a refused click costs nothing. The save comes last, after
// both the payment and the draw.
void PopupShop::OnClickItem(int32_t idx) {
  MNData* data = MNData::ins.get();
  CvsInven* menu = CvsInven::ins.get();
  if (!data || !menu || !ValidRow(idx, kDrawPrices.size(), "equipment draw")) return;
  if (data->IsMaxStorage()) {
    MNRes::ShowSimpleAleart(Text("local_299"));
    return;
  }
  const auto at = static_cast<size_t>(idx);
  if (!SpendJewels(kDrawPrices[at], idx == 0 ? eGemConsumWhere::ShopEqBuy1 : eGemConsumWhere::ShopEqBuy11)) return;
  menu->GetRandomItem(kItemDraws[at], true);
  data->SaveData(DataType::User);
}

// The same two prices buy cards in tens here: row 1 spends 500 jewels and asks for 110. The menu
// is required up front because it performs the draw once the jewels are gone.
void PopupShop::OnClickSkillBuy(int32_t idx) {
  MNData* data = MNData::ins.get();
  CvsInven* menu = CvsInven::ins.get();
  if (!data || !menu || !ValidRow(idx, kDrawPrices.size(), "skill draw")) return;
  const auto at = static_cast<size_t>(idx);
  if (!SpendJewels(kDrawPrices[at], idx == 0 ? eGemConsumWhere::ShopSkillBuy1 : eGemConsumWhere::ShopSkillBuy11)) {
    return;
  }
  menu->GetRandomSkill(kSkillDraws[at], false);
  data->SaveData(DataType::User);
}

// The reveal object makes the draw as well as showing it, so its absence has to stop the sale
// before any jewels are spent.
void PopupShop::OnClickPetBuy(int32_t idx) {
  MNData* data = MNData::ins.get();
  PopupGetPet* reveal = PetReveal();
  if (!data || !ValidRow(idx, kDrawPrices.size(), "pet draw")) return;
  if (!reveal) {
    Debug::LogError("PopupShop: no pet reveal; the pet draw is not sold");
    return;
  }
  const auto at = static_cast<size_t>(idx);
  if (!SpendJewels(kDrawPrices[at], idx == 0 ? eGemConsumWhere::ShopPetBuy1 : eGemConsumWhere::ShopPetBuy11)) return;
  reveal->InitWithRandom(kPetDraws[at]);
  data->SaveData(DataType::User);
}

// The one row check covers the price, the spending label and the anchor, since all three arrays
// hold three entries. Row 2, for example, costs 500 jewels and is booked as ShopCoinBuy3.
void PopupShop::OnClickCoin(int32_t idx) {
  MNData* data = MNData::ins.get();
  if (!data || !ValidRow(idx, kCoinPrices.size(), "gold")) return;
  const auto at = static_cast<size_t>(idx);
  constexpr std::array<eGemConsumWhere, 3> kWhere{eGemConsumWhere::ShopCoinBuy1, eGemConsumWhere::ShopCoinBuy2,
                                                  eGemConsumWhere::ShopCoinBuy3};
  if (!SpendJewels(kCoinPrices[at], kWhere[at])) return;
  data->AddGold(data->GetShopCoinCnt(idx), false);
  data->SaveData(DataType::User);
  // Comes after the grant and the save, so a missing menu costs only the coin animation, not the
  // pack's gold.
  if (CvsInven* menu = CvsInven::ins.get()) menu->CreateCoin(PositionOf(_tsGold[at]), kCoinFlyGold, kCoinFlyPieces);
}

void PopupShop::OnClickJewelBuy(int32_t idx) {
  if (!ValidRow(idx, Util::kelvaris_jewel.size(), "jewel pack")) return;
  _tempPid = idx;
  OnClickIapBuy();
}

void PopupShop::OnClickStartPack() {
  _tempPid = kStartPack;
  OnClickIapBuy();
}

void PopupShop::OnClickStartPackSale() {
  _tempPid = kStartPackSale;
  OnClickIapBuy();
}

// The two start-pack values are negative and must be tested before ValidRow, which would log and
// refuse them. The purchases pass an empty callback because OnCompleteIapRefresh updates their
// rows by product id.
void PopupShop::OnClickIapBuy() {
  if (!gameObject()->activeInHierarchy()) return;
  if (_tempPid == kStartPackSale) {
    kelvaris::screens::BuyProduct(std::string(Util::kelvaris_startpack_50), {});
  } else if (_tempPid == kStartPack) {
    kelvaris::screens::BuyProduct(std::string(Util::kelvaris_startpack_100), {});
  } else if (ValidRow(_tempPid, Util::kelvaris_jewel.size(), "jewel pack")) {
    kelvaris::screens::BuyProduct(std::string(Util::kelvaris_jewel[static_cast<size_t>(_tempPid)]), {});
  }
}

// The row is hidden only on success, so a failed or cancelled purchase leaves it on offer. The
// next RefreshUI decides again from the days left on the pass.
void PopupShop::OnClickAdsRemove(int32_t idx) {
  if (!ValidRow(idx, Util::kelvaris_AdsRemove_100_List.size(), "ad-removal pass")) return;
  engine::Ref<PopupShop> self(this);
  kelvaris::screens::BuyProduct(std::string(Util::kelvaris_AdsRemove_100_List[static_cast<size_t>(idx)]),
                                [self](bool ok, const std::string&) {
                                  if (PopupShop* shop = self.get(); shop && ok) Show(shop->_goDayGold, false);
                                });
}

void PopupShop::OnClickJewelDay(int32_t idx) {
  if (!ValidRow(idx, Util::kelvaris_dayjewel_100_List.size(), "jewel pass")) return;
  engine::Ref<PopupShop> self(this);
  kelvaris::screens::BuyProduct(std::string(Util::kelvaris_dayjewel_100_List[static_cast<size_t>(idx)]),
                                [self](bool ok, const std::string&) {
                                  if (PopupShop* shop = self.get(); shop && ok) Show(shop->_goDayJewel, false);
                                });
}

void PopupShop::OnClickThunderPackage() {
  kelvaris::screens::BuyProduct(std::string(Util::kelvaris_thunderskillpack_100), {});
}

void PopupShop::OnClickRelicsPackage() {
  kelvaris::screens::BuyProduct(std::string(Util::kelvaris_relicspack_100), {});
}

void PopupShop::OnStoreRestore() { Zandrel::IAPManager::Instance().QueryAltStorePurchases(); }

// The call is recorded and the loading blocker lowered before the result is looked at, so a failed
// purchase also frees the screen. The thunder row follows player data, not the result, and is
// therefore right for any product id. The other rows change only on success.
void PopupShop::OnCompleteIapRefresh(bool rst, std::string_view pid) {
  iapRefreshes.push_back({rst, std::string(pid)});
  CvsLoading::SetActive(false);
  if (const MNData* data = MNData::ins.get()) Show(_goThunderSkillPackRoot, !data->IsThunderSkillPackBuy());
  // Either start pack removes both rows, in line with RefreshUI, which offers neither of them to
  // an ad-free player.
  if (rst && (pid == Util::kelvaris_startpack_100 || pid == Util::kelvaris_startpack_50)) {
    Show(_goStartPack, false);
    Show(_goStartPackSaleRoot, false);
  }
  if (rst && pid == Util::kelvaris_relicspack_100) Show(_goRelicsPack, false);
  if (rst) {
    // The pack's own row, whatever row was chosen last; the jewels are granted already.
    const auto it = std::find(Util::kelvaris_jewel.begin(), Util::kelvaris_jewel.end(), pid);
    // The position in the id list is also the row: the second id gives index 1, so the jewels fly
    // from _tsJewel[1]. An id outside the list starts no flight.
    if (it != Util::kelvaris_jewel.end()) {
      const auto at = static_cast<size_t>(it - Util::kelvaris_jewel.begin());
      if (CvsInGame* hud = CvsInGame::ins.get()) hud->CreateJewel(0, PositionOf(_tsJewel[at]), kJewelPackFlyPieces);
    }
  }
  Relayout();
}

void PopupShop::OnClickGemAds() {
  engine::Ref<PopupShop> self(this);
  kelvaris::screens::RequestRewardedAd(std::string(kFreeGemKey), [self](Zandrel::RewardedAdResult result) {
    if (PopupShop* shop = self.get()) shop->RewardCallback(result);
  });
}

void PopupShop::OnClickSkillAds() {
  engine::Ref<PopupShop> self(this);
  kelvaris::screens::RequestRewardedAd(std::string(kFreeSkillKey), [self](Zandrel::RewardedAdResult result) {
    if (PopupShop* shop = self.get()) shop->RewardCallbackSkill(result);
  });
}

void PopupShop::OnClickPetAds() {
  engine::Ref<PopupShop> self(this);
  kelvaris::screens::RequestRewardedAd(std::string(kFreePetKey), [self](Zandrel::RewardedAdResult result) {
    if (PopupShop* shop = self.get()) shop->RewardCallbackPet(result);
  });
}

// The blocker goes down whatever the answer, otherwise a skipped or failed ad would leave the
// screen covered. True means the ad was watched, the slot is open and player data exists;
// RewardCallback relies on that last part when it dereferences the data. The slot is not marked
// here, so the caller must follow its grant with CloseFreeSlot.
bool PopupShop::TakeFreeSlot(Zandrel::RewardedAdResult result, std::string_view key) {
  CvsLoading::SetActive(false);
  if (result != Zandrel::RewardedAdResult::Received) return false;
  // An earlier request that answers after its time-out, once the slot was taken: today's reward is given.
  if (FreeSlotTaken(key)) {
    Debug::LogWarning("PopupShop: " + std::string(key) + " answered again today; nothing granted");
    return false;
  }
  return MNData::ins.get() != nullptr;
}

// The key has to be written before RefreshSaleCell, which reads it to decide whether the sale row
// stays up. When the gem slot closes with the skill slot already taken and no sale running, the
// row disappears.
void PopupShop::CloseFreeSlot(CellShopFree* cell, std::string_view key) {
  if (cell) cell->SetEnable(false);
  LocalPrefsEx::setInt(key, 1);
  RefreshSaleCell();
}

void PopupShop::RewardCallback(Zandrel::RewardedAdResult result) {
  if (!TakeFreeSlot(result, kFreeGemKey)) return;
  MNData& data = *MNData::ins;
  data.AddJewel(kFreeJewels, true, eGemConsumWhere::NONE);
  data.SaveUserDataLocal();
  // The flight carries an amount of 0 because AddJewel has already credited the 50 jewels; its
  // five pieces are only for show.
  if (CvsInGame* hud = CvsInGame::ins.get()) hud->CreateJewel(0, engine::Vector3(0, 0, 0), kFreeJewelFlyPieces);
  CloseFreeSlot(_cellGemFree.get(), kFreeGemKey);
}

void PopupShop::RewardCallbackSkill(Zandrel::RewardedAdResult result) {
  if (!TakeFreeSlot(result, kFreeSkillKey)) return;
  if (CvsInven* menu = CvsInven::ins.get()) menu->GetRandomSkill(kFreeSkillCards, false);
  CloseFreeSlot(_cellSkillFree.get(), kFreeSkillKey);
}

void PopupShop::RewardCallbackPet(Zandrel::RewardedAdResult result) {
  if (!TakeFreeSlot(result, kFreePetKey)) return;
  if (PopupGetPet* reveal = PetReveal()) reveal->InitWithRandom(kFreePets);
  CloseFreeSlot(_cellPetFree.get(), kFreePetKey);
}

// The panel is opened first and the scroll waits for the delay, giving the activated content time
// to lay out before the section's position is read.
void PopupShop::OnMoveDrawRoot() {
  UIFade::SetActiveFx(*gameObject(), true);
  engine::Ref<PopupShop> self(this);
  Invoke(
      kDrawMoveKey,
      [self] {
        PopupShop* shop = self.get();
        if (!shop || !shop->_scroll || !shop->_tsPetRoot) return;
        engine::RectTransform* content = shop->_scroll->content.get();
        if (!content) return;
        // The section's own offset is subtracted to find where the content must move: at an
        // anchored y of -170 the target is -195 - (-170) = -25.
        const float y = kDrawRootOffset - shop->_tsPetRoot->anchoredPosition().y;
        engine::tween::AnchoredPositionY(content, y, kDrawMoveDuration);
      },
      kDrawMoveDelay);
}

void PopupShop::OnClickItemGachaProbability() { ItemGachaProbabilityPop::ShowPop(true); }
