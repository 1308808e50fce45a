#include "screens/CvsInven.h"

#include <utility>

void CvsInven::RefreshNoti() {
  // pending: the arena, shop ("SHOP_NOTI"), skill ("SKILL_NEW_NOTI_"), relic ("RELICS_NOTI") and
  // equipment ("ITEM_NEW_NOTI_" 0..4) dots of the menu.
}

void CvsInven::OnClickBottomButton(int32_t idx) {
  // pending: the tab rule (tabs 3 and 4 locked to stage 10 and below), closing the panels, the fade-in
  bottomButtonTabs.push_back(idx);
}

void CvsInven::RefreshSkill() {
  // pending: the skill screen's cells
}

void CvsInven::RefreshRelics() {
  // pending: the relic screen's cells
  ++relicsRefreshCount;
}

void CvsInven::CreateRelics(engine::Vector3 uiPos, std::shared_ptr<SSRelicsData> relicsData) {
  // pending: the pooled "CellRelicsFx" cell and its flight to the relic tab
  relicFlights.push_back({uiPos, std::move(relicsData)});
}

void CvsInven::AllOpenPack() {
  // pending: OpenPack 1, 2 and 3 one second later
  ++openPackCount;
}

void CvsInven::RefreshShopItemLevel() {
  // pending: the shop's equipment-draw level
  ++shopItemLevelRefreshCount;
}

void CvsInven::ShowLevelUp() {
  // pending: the level-up banner object
  ++levelUpShownCount;
}

void CvsInven::GetSkillPopup(std::shared_ptr<SSSkillData> tempSkillData, int32_t addCnt) {
  // pending: the skill reward popup
  skillRewards.push_back({std::move(tempSkillData), addCnt});
}

void CvsInven::FirstOpenGrowPack1() {
  // pending: "GROW_PACK_1_OPEN", the grow-pack timer and the offer's fade-in
  ++growPackOfferCount;
}

void CvsInven::ShowReviewPopup() {
  // pending: "REVIEW_POPUP" and the store-review question
  ++reviewPopupCount;
}

void CvsInven::CheckPvpOpen() {
  // pending: the arena lock and the notice dots
  ++pvpOpenCheckCount;
}

void CvsInven::RefreshShopGoldCnt() {
  // pending: the shop's gold-pack amounts
  ++shopGoldRefreshCount;
}

void CvsInven::OpenPack(int32_t idx) {
  // pending: the pack timer preference and the offer's fade-in
  openedPacks.push_back(idx);
}

void CvsInven::IapTextPriceUpdate() {
  // pending: the localised prices of the shop, the hero screen and the rebirth screen
  ++iapPriceUpdateCount;
}

void CvsInven::GetThunderSkillPackBuy() {
  // pending: the pack's skill cards and their reward popup
  ++thunderSkillPackGrants;
}

void CvsInven::GetRandomSkill(int32_t count, bool thunderOnly) {
  // pending: the card draw, the grant and the reward popup
  randomSkillDraws.push_back({count, thunderOnly});
}

void CvsInven::GetHalloweenCnt(int32_t count) {
  // pending: the event currency, the user-record save and the token flight
  halloweenGrants.push_back(count);
}

void CvsInven::GetScrollCnt(int32_t count) {
  // pending: the scroll toast, the scrolls and the item-record save
  scrollGrants.push_back(count);
}
