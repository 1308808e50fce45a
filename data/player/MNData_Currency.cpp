// Currencies: gains, spends and balances with their lifetime counters.
#include "data/player/MNData.h"

#include <cstdint>
#include <functional>

#include "engine/num/Num.h"
#include "flow/CvsInGame.h"
#include "screens/PopupPet.h"
#include "sdk/MNAppEvent.h"

namespace {

using engine::num::SaturateToInt32;
using engine::num::SaturatingAdd;
using engine::num::SaturatingSub;

// Owning the hero with this id raises gold gains in AddGold; UseGold ignores it, and the other
// currencies have no such factor.
constexpr int32_t kGoldBonusHero = 7;

// Balances and counters saturate: a wrapped sum would turn a rich player's balance negative.
void Gain(int64_t& balance, int64_t& gained, int64_t amount) {
  // A negative amount passes through unchecked and lowers both values: -5 after a gain of 30
  // leaves the gained counter at 25.
  balance = SaturatingAdd(balance, amount);
  gained = SaturatingAdd(gained, amount);
}

// Nothing here compares the amount with the balance. Spending 200 from 80 leaves -120 and still
// adds the full 200 to the spent counter, so callers must check affordability first.
void Spend(int64_t& balance, int64_t& spent, int64_t amount) {
  balance = SaturatingSub(balance, amount);
  spent = SaturatingAdd(spent, amount);
}

// amount × 1.3 in single precision, truncated; a product beyond the 64-bit range stops at its top
// (the plain conversion would give the minimum value).
int64_t WithGoldBonus(int64_t amount) {
  const float raised = static_cast<float>(amount) * 1.3f;
  // The limit is 2^63, which a float holds exactly. INT64_MAX itself has no float form and would
  // round up to it, so >= catches the first value that no longer fits.
  if (raised >= 9223372036854775808.0f) return INT64_MAX;
  return engine::num::ToInt64(raised);
}

void RefreshHud(bool refreshUI) {
  if (!refreshUI) return;
  if (CvsInGame* hud = CvsInGame::ins.get()) hud->RefreshPrice(true, true);
}

// The amount goes out with the sign the caller passed, so a spend of 50 is reported as 50, just
// like a gain; the place has to tell them apart.
void ReportJewel(int32_t amount, eGemConsumWhere where) {
  if (MNAppEvent* events = MNAppEvent::ins.get()) events->JewelCurrencySync(amount, where);
}

void RefreshPetScreen() {
  if (PopupPet* pets = PopupPet::ins.get()) pets->RefreshPetStoneStateUI();
}

void Notify(const std::function<void()>& callback) {
  // Calling an empty std::function throws, so a caller that passes no action must be caught here.
  if (callback) callback();
}

}  // namespace

void MNData::AddGold(int64_t addGold, bool refreshUI) {
  // The raise comes before Gain, so balance and counter both take it: 10 becomes 13 in each. Zero
  // and negative amounts keep their value.
  if (addGold >= 1 && HasHero(kGoldBonusHero)) addGold = WithGoldBonus(addGold);
  Gain(userData.gold, userData.accGetGold, addGold);
  RefreshHud(refreshUI);
}

void MNData::UseGold(int64_t useGold, bool refreshUI) {
  Spend(userData.gold, userData.accUseGold, useGold);
  RefreshHud(refreshUI);
}

int64_t MNData::GetGold() const { return userData.gold; }

void MNData::AddJewel(int32_t addJewel, bool refreshUI, eGemConsumWhere eWhere) {
  Gain(userData.jewel, userData.accGetJewel, addJewel);
  ReportJewel(addJewel, eWhere);
  RefreshHud(refreshUI);
}

void MNData::UseJewel(int32_t useJewel, bool refreshUI, eGemConsumWhere eWhere) {
  Spend(userData.jewel, userData.accUseJewel, useJewel);
  ReportJewel(useJewel, eWhere);
  RefreshHud(refreshUI);
}

// The balance is stored in 64 bits but read in 32. Clamping turns 2^32 + 5 into INT32_MAX, where
// plain narrowing would give 5.
int32_t MNData::GetJewel() const { return SaturateToInt32(userData.jewel); }

void MNData::AddPetStone(int32_t addPetStone) {
  Gain(userData.petStone, userData.accGetPetStone, addPetStone);
  RefreshPetScreen();
}

void MNData::UsePetStone(int32_t usePetStone) {
  Spend(userData.petStone, userData.accUsePetStone, usePetStone);
  RefreshPetScreen();
}

int32_t MNData::GetPetStone() const { return SaturateToInt32(userData.petStone); }

void MNData::AddEnhanceScroll(int32_t addCnt) { Gain(userData.enhanceScroll, userData.accGetEnhanceScroll, addCnt); }

void MNData::UseEnhanceScroll(int32_t useCnt) { Spend(userData.enhanceScroll, userData.accUseEnhanceScroll, useCnt); }

int32_t MNData::GetEnhanceScroll() const { return SaturateToInt32(userData.enhanceScroll); }

void MNData::AddTicket(int32_t addCnt) { Gain(userData.pvpTicket, userData.accGetPvpTicket, addCnt); }

void MNData::UseTicket(int32_t useCnt) { Spend(userData.pvpTicket, userData.accUsePvpTicket, useCnt); }

int32_t MNData::GetTicketCount() const { return SaturateToInt32(userData.pvpTicket); }

void MNData::AddEventCurrency(int32_t amount, const std::function<void()>& onCurrencyChangedCallback) {
  Gain(userData.eventToken, userData.accGetEventToken, amount);
  // Runs after the balance has changed, so the callback can already read the new value.
  Notify(onCurrencyChangedCallback);
}

void MNData::UseEventCurrency(int32_t amount, const std::function<void()>& onCurrencyChangedCallback) {
  Spend(userData.eventToken, userData.accUseEventToken, amount);
  Notify(onCurrencyChangedCallback);
}

int32_t MNData::GetEventCurrency() const { return SaturateToInt32(userData.eventToken); }
