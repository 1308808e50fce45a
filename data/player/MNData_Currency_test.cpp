/*
 * Checks the currency methods of MNData against a live scene holding the HUD, the event emitter
 * and the pet screen. A table of member pointers and lambdas drives six currencies through one
 * sequence of gains and spends, comparing balances, counters and side effects. Further tests cover
 * absent listeners, the gold factor of hero 7 and saturation at the integer limits. Side effects
 * are observed through a refresh counter on the HUD, the text of the pet label, a callback counter
 * and the log of sent events.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "flow/CvsInGame.h"
#include "screens/PopupPet.h"
#include "sdk/MNAppEvent.h"
#include "testing/AppEvents.h"

namespace {

// Each test gets a new fixture, so balances start from a fresh MNData. The HUD, emitter and pet
// screen are created although most tests never call them directly: the currency code finds them
// through their static ins.
class MNDataCurrencyTest : public ::testing::Test {
 protected:
  MNDataCurrencyTest() {
    data = engine::SceneObject::Create("DontDestroyObject")->AddComponent<MNData>();
    events = engine::SceneObject::Create("MNAppEvent")->AddComponent<MNAppEvent>();
    hud = engine::SceneObject::CreateUI("CvsInGame")->AddComponent<CvsInGame>();
    pets = engine::SceneObject::CreateUI("PopupPet")->AddComponent<PopupPet>();
    // The label is wired by hand because the screen is built bare here; its text is how the tests
    // see that a pet stone refresh happened.
    pets->_txtPetStoneCnt = engine::SceneObject::CreateUI("Balance", pets->gameObject())->AddComponent<engine::ui::Text>();
  }
  // The pet screen's balance label: the balance after each change that refreshed it.
  std::string PetBalance() const { return pets->_txtPetStoneCnt->text(); }

  // Declared before the pointers and built before the constructor body runs, since the scene
  // objects created there need a running engine. The pointers below own nothing, and one whose
  // object a test destroys must not be used afterwards.
  engine::Engine eng;
  MNData* data = nullptr;
  MNAppEvent* events = nullptr;
  CvsInGame* hud = nullptr;
  PopupPet* pets = nullptr;
};

// The jewel changes sent from the `from`-th on: (change, where), each change also the value to sum.
std::vector<std::pair<std::string, std::string>> JewelSyncs(size_t from = 0) {
  std::vector<std::pair<std::string, std::string>> out;
  const auto sent = kelvaris::testing::SentEvents("JEWEL_CURRENCY_SYNC");
  // A start at or past the end of the log gives an empty list, which is what a currency that
  // reports nothing should produce.
  for (size_t i = from; i < sent.size(); ++i) {
    out.emplace_back(kelvaris::testing::Attr(sent[i], "_CHANGE_JEWEL"), kelvaris::testing::Attr(sent[i], "_WHERE"));
  }
  return out;
}

TEST_F(MNDataCurrencyTest, EachCurrencyChangesBalanceAndCountersAndRunsItsFollowUp) {
  using Op = std::function<void(MNData&, int32_t)>;
  int32_t callbacks = 0;
  // Captures the counter by reference, so resetting callbacks to 0 between cases also resets what
  // this action counts into.
  const std::function<void()> count = [&callbacks] { ++callbacks; };
  // One row describes a currency: where its balance and counters live, how to change and read it,
  // and which side effects four changes should cause. A new currency needs just a new row.
  struct Case {
    const char* name;
    int64_t SSUserData::*balance;
    int64_t SSUserData::*gained;
    int64_t SSUserData::*spent;
    Op add, use;
    std::function<int64_t(const MNData&)> read;
    // Totals for the whole sequence of two gains and two spends, so a currency that refreshes or
    // calls back on each change expects 4.
    int32_t hudRefreshes, callbacks;
    bool refreshesPets;
    bool reportsJewels;
  };
  const Case cases[] = {
      {"gold", &SSUserData::gold, &SSUserData::accGetGold, &SSUserData::accUseGold,
       [](MNData& d, int32_t n) { d.AddGold(n, true); }, [](MNData& d, int32_t n) { d.UseGold(n, true); },
       [](const MNData& d) { return d.GetGold(); }, 4, 0, false, false},
      {"jewel", &SSUserData::jewel, &SSUserData::accGetJewel, &SSUserData::accUseJewel,
       [](MNData& d, int32_t n) { d.AddJewel(n, true, eGemConsumWhere::NONE); },
       [](MNData& d, int32_t n) { d.UseJewel(n, true, eGemConsumWhere::ShopEqBuy1); },
       [](const MNData& d) { return d.GetJewel(); }, 4, 0, false, true},
      {"pet stone", &SSUserData::petStone, &SSUserData::accGetPetStone, &SSUserData::accUsePetStone,
       [](MNData& d, int32_t n) { d.AddPetStone(n); }, [](MNData& d, int32_t n) { d.UsePetStone(n); },
       [](const MNData& d) { return d.GetPetStone(); }, 0, 0, true, false},
      {"enhance scroll", &SSUserData::enhanceScroll, &SSUserData::accGetEnhanceScroll,
       &SSUserData::accUseEnhanceScroll, [](MNData& d, int32_t n) { d.AddEnhanceScroll(n); },
       [](MNData& d, int32_t n) { d.UseEnhanceScroll(n); }, [](const MNData& d) { return d.GetEnhanceScroll(); },
       0, 0, false, false},
      {"pvp ticket", &SSUserData::pvpTicket, &SSUserData::accGetPvpTicket, &SSUserData::accUsePvpTicket,
       [](MNData& d, int32_t n) { d.AddTicket(n); }, [](MNData& d, int32_t n) { d.UseTicket(n); },
       [](const MNData& d) { return d.GetTicketCount(); }, 0, 0, false, false},
      {"event token", &SSUserData::eventToken, &SSUserData::accGetEventToken, &SSUserData::accUseEventToken,
       [&count](MNData& d, int32_t n) { d.AddEventCurrency(n, count); },
       [&count](MNData& d, int32_t n) { d.UseEventCurrency(n, count); },
       [](const MNData& d) { return d.GetEventCurrency(); }, 0, 4, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the counters left by the previous case, so the totals expected below hold for one
    // currency alone.
    data->userData = SSUserData{};
    data->userData.*c.balance = 100;
    // The event log keeps growing across cases. Remembering its length here lets the final check
    // look at this case's events alone.
    const size_t syncs = JewelSyncs().size();
    hud->priceRefreshCount = 0;
    // A text no balance could produce, so a label that still shows it proves the pet screen was
    // not refreshed.
    pets->_txtPetStoneCnt->SetText("untouched");
    callbacks = 0;
    // Each change of pet stones shows the new balance at once; the other currencies leave the label.
    const auto petLabel = [&](const char* balance) { return c.refreshesPets ? std::string(balance) : "untouched"; };

    c.add(*data, 30);
    EXPECT_EQ(PetBalance(), petLabel("130"));
    c.use(*data, 50);
    EXPECT_EQ(PetBalance(), petLabel("80"));
    c.use(*data, 200);  // more than the balance: carried out, the caller checks
    EXPECT_EQ(PetBalance(), petLabel("-120"));
    EXPECT_EQ(data->userData.*c.balance, -120);
    EXPECT_EQ(c.read(*data), -120);
    EXPECT_EQ(data->userData.*c.gained, 30);
    // 50 + 200: the overdrawn spend counts in full, not just the 80 that were there. The gained
    // counter above stays at 30 because spends don't touch it.
    EXPECT_EQ(data->userData.*c.spent, 250);

    c.add(*data, -5);  // recorded as passed
    EXPECT_EQ(data->userData.*c.balance, -125);
    EXPECT_EQ(data->userData.*c.gained, 25);

    EXPECT_EQ(hud->priceRefreshCount, c.hudRefreshes);
    EXPECT_EQ(PetBalance(), petLabel("-125"));
    EXPECT_EQ(callbacks, c.callbacks);
    using Sync = std::pair<std::string, std::string>;
    // Spends are expected with a positive sign, in call order; the negative gain keeps its minus.
    const std::vector<Sync> want =
        c.reportsJewels
            ? std::vector<Sync>{{"30", "NONE"}, {"50", "ShopEqBuy1"}, {"200", "ShopEqBuy1"}, {"-5", "NONE"}}
            : std::vector<Sync>{};
    EXPECT_EQ(JewelSyncs(syncs), want);
  }
}

TEST_F(MNDataCurrencyTest, FollowUpsOnlyWhenAskedAndPresent) {
  data->AddGold(10, false);
  // Starts from a balance of 0, so this leaves -10. The event is still expected, because turning
  // off the HUD refresh does not turn off the report.
  data->UseJewel(10, false, eGemConsumWhere::SetItemBuy);
  data->AddEventCurrency(4);  // no action
  EXPECT_EQ(hud->priceRefreshCount, 0);
  EXPECT_EQ(data->userData.eventToken, 4);
  EXPECT_EQ(JewelSyncs(), (std::vector<std::pair<std::string, std::string>>{{"10", "SetItemBuy"}}));

  // Without the HUD, the emitter and the pet screen the changes still happen.
  engine::Object::DestroyImmediate(hud->gameObject());
  // Once these objects are gone, the calls below still ask for a refresh and a report, which
  // exercises the null checks on each ins.
  engine::Object::DestroyImmediate(events->gameObject());
  engine::Object::DestroyImmediate(pets->gameObject());
  data->AddGold(5, true);
  data->AddJewel(7, true, eGemConsumWhere::NONE);
  data->AddPetStone(3);
  EXPECT_EQ(data->GetGold(), 15);
  // -10 from the earlier spend plus 7.
  EXPECT_EQ(data->GetJewel(), -3);
  EXPECT_EQ(data->GetPetStone(), 3);
}

TEST_F(MNDataCurrencyTest, HeroSevenRaisesGoldGainsInSinglePrecision) {
  struct Case {
    int64_t amount, withHero7;
  };
  const Case cases[] = {
      {1, 1},         {2, 2},         {3, 3},         {10, 13},       {99, 128}, {100, 130}, {5000000, 6500000},
      {0, 0},         {-10, -10},     {-1, -1},
      // A kill of 90: 90 × 1.3f is 116.99999 in float and truncates to 116 (in double it would be 117).
      {90, 116},
      // 123456789 rounds to the float 123456792; × 1.3 rounds to 160493824 (exactly 160493825.7).
      {123456789, 160493824},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    data->userData = SSUserData{};
    // The new user data has no heroes, so the amount must arrive unchanged; this is the baseline
    // for the raised run below.
    data->AddGold(c.amount, false);
    EXPECT_EQ(data->GetGold(), c.amount) << "without hero 7";

    data->userData = SSUserData{};
    data->userData.heroes = {0, 7};
    data->AddGold(c.amount, false);
    EXPECT_EQ(data->GetGold(), c.withHero7);
    EXPECT_EQ(data->userData.accGetGold, c.withHero7);
    // Takes back the unraised amount, so the bonus is what remains: 10 comes in as 13 and leaves
    // 3. For -10 the spend adds 10 and ends at 0.
    data->UseGold(c.amount, false);  // spends have no factor
    EXPECT_EQ(data->GetGold(), c.withHero7 - c.amount);
  }
}

TEST_F(MNDataCurrencyTest, BalancesAndCountersSaturateInsteadOfWrapping) {
  // 4294967301, chosen because its low 32 bits are 5: a getter that merely narrowed would return a
  // small, believable number instead of the limit.
  constexpr int64_t kBig = (int64_t{1} << 32) + 5;
  data->userData.jewel = kBig;
  data->userData.gold = kBig;
  data->userData.pvpTicket = -kBig;
  EXPECT_EQ(data->GetJewel(), INT32_MAX);
  EXPECT_EQ(data->GetGold(), kBig);
  EXPECT_EQ(data->GetTicketCount(), INT32_MIN);

  // One below the top, so adding 10 would overflow by 9. The counter already sits at its limit and
  // must stay there.
  data->userData.gold = INT64_MAX - 1;
  data->userData.accGetGold = INT64_MAX;
  data->AddGold(10, false);
  EXPECT_EQ(data->GetGold(), INT64_MAX);
  EXPECT_EQ(data->userData.accGetGold, INT64_MAX);

  // The mirror case: one above the bottom, where a wrapped subtraction would come out as a huge
  // positive balance.
  data->userData.gold = INT64_MIN + 1;
  data->UseGold(10, false);
  EXPECT_EQ(data->GetGold(), INT64_MIN);

  // The raised amount of a huge gain is beyond 64 bits: it stops at the top, never turns negative.
  data->userData = SSUserData{};
  data->userData.heroes = {7};
  // With the balance at 0, the addition itself cannot overflow, so this reaches the limit inside
  // the bonus calculation: INT64_MAX becomes 2^63 as a float, and times 1.3 it is out of range.
  data->AddGold(INT64_MAX, false);
  EXPECT_EQ(data->GetGold(), INT64_MAX);

  // The stored value and the getter stop at different limits, 64-bit for the balance and 32-bit
  // for what is read.
  data->userData.eventToken = INT64_MAX;
  data->AddEventCurrency(INT32_MAX);
  EXPECT_EQ(data->userData.eventToken, INT64_MAX);
  EXPECT_EQ(data->GetEventCurrency(), INT32_MAX);
}

}  // namespace
