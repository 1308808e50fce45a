// The store catalogue, what every product grants, the purchase reports and records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSRelicsData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/FakeHttpBackend.h"
#include "engine/net/HttpClient.h"
#include "engine/serial/Json.h"
#include "engine/store/MemoryStore.h"
#include "engine/time/Clock.h"
#include "flow/CvsInGame.h"
#include "flow/CvsLoading.h"
#include "framework/LocalPrefsEx.h"
#include "framework/SecurePrefsEx.h"
#include "online/LobbyRecords.h"
#include "online/NetworkManager.h"
#include "screens/CvsInven.h"
#include "screens/PopupRebirth.h"
#include "screens/PopupShop.h"
#include "screens/UIHeroChange.h"
#include "engine/services/Attribution.h"
#include "sdk/IAPManager.h"
#include "sdk/MNAppEvent.h"
#include "testing/AppEvents.h"
#include "testing/GameFixture.h"

using engine::net::FakeReply;
using kelvaris::testing::GameFixture;
using Json = engine::serial::Json;

namespace {

constexpr int32_t kUid = 777;
constexpr float kFrame = GameFixture::kFrame;
constexpr const char* kBase = GameFixture::kBaseUrl;
// SaveBodies compares whole request URLs with this string, so an upload to another path is not
// counted.
const std::string kSaveUrl = std::string(kBase) + "users/data/save";
// Preferences each case sets to 900 beforehand. A product that ends a sale sets exactly one of
// them to 0, and the others must keep 900.
const std::vector<std::string> kSaleKeys = {"kelvaris_jewel_1_50", "kelvaris_jewel_2_50", "kelvaris_jewel_3_50",
                                            "kelvaris_hero_1_50",  "kelvaris_hero_2_50",  "kelvaris_hero_3_50",
                                            "kelvaris_hero_4_50"};

// A signed-in new player in the lobby: HUD, menu (with its pass panels hidden), shop, hero and rebirth
// screens, the blocker, the analytics emitter, the sample tables and a server client on a scripted
// transport. One per case, so no case sees another's grants.
struct Lobby {
  Lobby() {
    hud = engine::SceneObject::CreateUI("CvsInGame")->AddComponent<CvsInGame>();
    menu = engine::SceneObject::CreateUI("CvsInven")->AddComponent<CvsInven>();
    // The loop walks over the addresses of the two menu fields, so the assignment through panel
    // fills the fields themselves. Both panels start inactive, which makes an active panel after a
    // purchase proof of the grant.
    for (auto* panel : {&menu->_goDayGold, &menu->_goDayJewel}) {
      engine::SceneObject* go = engine::SceneObject::CreateUI("DayPanel", menu->gameObject());
      go->SetActive(false);
      *panel = go;
    }
    shop = engine::SceneObject::CreateUI("PopupShop")->AddComponent<PopupShop>();
    heroes = engine::SceneObject::CreateUI("UIHeroChange")->AddComponent<UIHeroChange>();
    rebirth = engine::SceneObject::CreateUI("PopupRebirth")->AddComponent<PopupRebirth>();
    // The blocker as the lobby places it: an inactive object that is its own root, woken once.
    engine::SceneObject* blockerRoot = engine::SceneObject::CreateUI("CvsLoading");
    // The component is added while its object is inactive, so _goRoot is already set when the
    // object wakes.
    blockerRoot->SetActive(false);
    blocker = blockerRoot->AddComponent<CvsLoading>();
    blocker->_goRoot = blockerRoot;
    blockerRoot->SetActive(true);
    // Shown on purpose: a blocker that was hidden from the start would make the later "hidden
    // after the purchase" check meaningless.
    CvsLoading::SetActive(true);
    events = engine::SceneObject::Create("MNAppEvent")->AddComponent<MNAppEvent>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Step(kFrame);
  }
  // What the purchase service does for every store result.
  void Purchase(const std::string& pid, bool rst = true, bool restore = false) {
    // The record goes in before the completion call because the upload that follows the grant has
    // to carry it. A failed result adds no record and passes an empty receipt.
    if (rst) data->AddPurchaseRecord(pid, "receipt-" + pid);
    data->OnCompletePurchase(rst, pid, rst ? "receipt-" + pid : std::string(), restore);
  }
  std::vector<Json> SaveBodies() const {
    std::vector<Json> bodies;
    // Filters the transport's request log by URL and keeps its order, so the size of the result is
    // the number of full saves sent so far.
    for (const auto& r : fake.requests()) {
      if (r.url == kSaveUrl) bodies.push_back(Json::parse(r.body));
    }
    return bodies;
  }
  template <class T>
  std::shared_ptr<T> Device(std::string_view prefix) {
    // Reads the stored record back instead of the live one. Callers check the pointer before they
    // use it.
    return SecurePrefsEx::getClass<T>(MNData::DeviceKey(prefix));
  }

  // Must stay the first member: members are initialised in declaration order, and the references
  // and pointers below are taken from it.
  GameFixture game{{.spec = GameFixture::Spec::Sample, .player = GameFixture::Player::New, .uid = kUid}};
  engine::Engine& eng = game.eng();
  std::shared_ptr<engine::MemorySecureStore> secure = game.secure();
  engine::ScopedClocks& clocks = game.clocks();
  engine::LogCapture& log = game.log();
  engine::net::FakeHttpBackend& fake = game.fake();
  NetworkManager* nm = game.nm();
  SpecDataManager* spec = game.spec();
  MNData* data = game.data();
  CvsInGame* hud = nullptr;
  CvsInven* menu = nullptr;
  PopupShop* shop = nullptr;
  UIHeroChange* heroes = nullptr;
  PopupRebirth* rebirth = nullptr;
  CvsLoading* blocker = nullptr;
  MNAppEvent* events = nullptr;
};

// Compares the registered list with the table position by position, so a product added, dropped or
// moved fails here until the table follows.
TEST(MNDataStoreTest, CatalogueHandsEveryProductToTheStoreInOrder) {
  struct Entry {
    const char* pid;
    int32_t sid;
    float price;
  };
  // The sid does not follow from the position: it jumps from 8 to 100 for the sale heroes, returns
  // to 12, and skips from 25 to 30. That is why each row spells it out.
  const std::vector<Entry> want = {
      {"kelvaris_hero_1_100", 0, 9.99f},
      {"kelvaris_hero_2_100", 1, 9.99f},
      {"kelvaris_jewel_1_100", 2, 1.99f},
      {"kelvaris_jewel_2_100", 3, 9.99f},
      {"kelvaris_jewel_3_100", 4, 19.99f},
      {"kelvaris_startpack_100", 5, 4.99f},
      {"kelvaris_jewel_1_50", 6, 1.99f},
      {"kelvaris_jewel_2_50", 7, 9.99f},
      {"kelvaris_jewel_3_50", 8, 19.99f},
      {"kelvaris_hero_1_50", 100, 4.99f},
      {"kelvaris_hero_2_50", 101, 4.99f},
      {"kelvaris_hero_3_50", 102, 1.99f},
      {"kelvaris_hero_4_50", 103, 9.99f},
      {"kelvaris_relicspack_100", 12, 9.99f},
      {"kelvaris_wing_8_100", 13, 9.99f},
      {"kelvaris_startpack_50", 14, 2.99f},
      {"kelvaris_hero_4_100", 15, 19.99f},
      {"kelvaris_thunderskillpack_100", 16, 9.99f},
      {"kelvaris_halloweenpack_100", 17, 29.99f},
      {"kelvaris_growpack_100", 18, 14.99f},
      {"kelvaris_thunderpack_100", 19, 19.99f},
      {"kelvaris_petpack_100", 20, 9.99f},
      {"kelvaris_skillpack_100", 21, 9.99f},
      {"kelvaris_hero_8_100", 22, 29.99f},
      {"kelvaris_adremove7day_100", 23, 7.99f},
      {"kelvaris_adremove14day_100", 24, 11.99f},
      {"kelvaris_adremove30day_100", 25, 19.99f},
      {"kelvaris_jewel7day_100", 30, 7.99f},
      {"kelvaris_jewel14day_100", 31, 11.99f},
      {"kelvaris_jewel30day_100", 32, 19.99f},
  };
  Lobby lobby;
  lobby.data->InitIap();
  const auto& products = Zandrel::IAPManager::Instance().RegisteredProducts();
  // Fatal on a mismatch, because the loop indexes the registered products by the table's positions
  // and would run past the end of a shorter list.
  ASSERT_EQ(products.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].pid);
    EXPECT_EQ(products[i]._pid, want[i].pid);
    EXPECT_EQ(products[i]._cid, want[i].pid);
    EXPECT_EQ(products[i]._sid, want[i].sid);
    // Exact float comparison works here because no arithmetic is done on the price; both sides are
    // expected to hold the same rounded literal.
    EXPECT_EQ(products[i]._price, want[i].price);
    EXPECT_EQ(products[i]._amount, 1);
    EXPECT_EQ(products[i]._purchaseType, Zandrel::PurchaseType::Consumable);
  }
  // Whatever the store answers, the prices are written once it has.
  EXPECT_EQ(lobby.menu->iapPriceUpdateCount, 0);
  // Passes false to show that even an unsuccessful answer moves the price update count from 0 to
  // 1.
  Zandrel::IAPManager::Instance().CompleteInit(false);
  EXPECT_EQ(lobby.menu->iapPriceUpdateCount, 1);
  EXPECT_TRUE(lobby.log.Contains("IAP LOADED"));
}

// Runs one purchase per row in a new lobby and checks it in four stages: the live store and
// screens, the device records before the frame ends, the single commit at the frame's end, and the
// upload one frame later.
TEST(MNDataStoreTest, EveryProductGrantsAllItsPartsAndStoresThemInTheSameFrame) {
  // The defaults describe a purchase that changes nothing, so a row names only what its product
  // grants. Every field is still checked for each row, which also catches grants the product
  // should not make.
  struct Case {
    const char* pid;
    int32_t jewels = 0;
    int64_t gold = 0;
    std::vector<int32_t> hired = {};  // heroes owned afterwards besides hero 0 (and 7 when owned before)
    int32_t heroIdx = 0;         // the current preset's hero afterwards
    bool adFree = false;
    int32_t adsDay = 0;
    int32_t jewelDay = 0;
    bool wing8 = false;
    bool thunder = false;
    const char* endsSale = nullptr;  // the sale preference set to 0
    bool ownsHero7 = false;
    bool rst = true;
    bool restore = false;
  };
  // Owning a hero and playing it are separate results. The grow pack hires hero 3 but leaves hero
  // 0 selected, while kelvaris_hero_3_50 also selects hero 3. With hero 7 owned beforehand the
  // grow pack gives 6500000 gold instead of 5000000.
  const Case cases[] = {
      {.pid = "kelvaris_growpack_100", .jewels = 1000, .gold = 5000000, .hired = {3}, .adFree = true,
       .endsSale = "kelvaris_hero_3_50"},
      {.pid = "kelvaris_growpack_100", .jewels = 1000, .gold = 6500000, .hired = {3}, .adFree = true,
       .endsSale = "kelvaris_hero_3_50", .ownsHero7 = true},
      {.pid = "kelvaris_hero_3_50", .hired = {3}, .heroIdx = 3, .endsSale = "kelvaris_hero_3_50"},
      {.pid = "kelvaris_hero_2_100", .hired = {2}, .endsSale = "kelvaris_hero_2_50"},
      {.pid = "kelvaris_hero_1_50", .hired = {1}, .heroIdx = 1, .endsSale = "kelvaris_hero_1_50"},
      {.pid = "kelvaris_hero_4_100", .hired = {4}, .endsSale = "kelvaris_hero_4_50"},
      {.pid = "kelvaris_hero_8_100", .hired = {8}, .heroIdx = 8},
      {.pid = "kelvaris_startpack_100", .jewels = 500, .adFree = true},
      {.pid = "kelvaris_startpack_50", .jewels = 500, .adFree = true},
      {.pid = "kelvaris_jewel_1_50", .jewels = 600, .endsSale = "kelvaris_jewel_1_50"},
      {.pid = "kelvaris_jewel_2_50", .jewels = 4000, .endsSale = "kelvaris_jewel_2_50"},
      {.pid = "kelvaris_jewel_3_50", .jewels = 10000, .endsSale = "kelvaris_jewel_3_50"},
      {.pid = "kelvaris_jewel_1_100", .jewels = 300},
      {.pid = "kelvaris_jewel_2_100", .jewels = 2000},
      {.pid = "kelvaris_jewel_3_100", .jewels = 5000, .restore = true},
      {.pid = "kelvaris_adremove7day_100", .adsDay = 7},
      {.pid = "kelvaris_adremove30day_100", .adsDay = 30},
      {.pid = "kelvaris_jewel14day_100", .jewelDay = 14},
      {.pid = "kelvaris_jewel30day_100", .jewelDay = 30},
      {.pid = "kelvaris_wing_8_100", .wing8 = true},
      {.pid = "kelvaris_thunderskillpack_100", .thunder = true},
      {.pid = "kelvaris_petpack_100"},  // granted by its own screen
      {.pid = "kelvaris_growpack_100", .rst = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pid) + (c.rst ? "" : " (failed)") + (c.ownsHero7 ? " (hero 7)" : ""));
    // A new lobby for each row lets the checks use absolute numbers, such as a pay count of 1 and
    // one upload.
    Lobby lobby;
    MNData& data = *lobby.data;
    if (c.ownsHero7) data.HireHero(7);
    // 900 stands apart from both 0, an ended sale, and -1, the fallback for an absent key.
    for (const std::string& key : kSaleKeys) LocalPrefsEx::setInt(key, 900);
    // These start values are the opposite of what ad removal leaves (0 seconds, auto on), so a row
    // with adFree must change all three and any other row must leave them.
    LocalPrefsEx::setInt("AUTO_ADS_TIME", 120);
    LocalPrefsEx::setInt("AUTO", 0);
    lobby.hud->autoSkillTimeShown = 120;

    ASSERT_TRUE(lobby.blocker->_goRoot->activeSelf());
    // The rebirth screen rebuilds itself when it opens; the purchase's rebuilds come on top.
    const int32_t rebirthInits = lobby.rebirth->initCount;
    lobby.Purchase(c.pid, c.rst, c.restore);

    EXPECT_EQ(data.GetPayCnt(), c.rst ? 1 : 0);
    EXPECT_EQ(data.GetJewel(), c.jewels);
    EXPECT_EQ(data.GetGold(), c.gold);
    // For the grow pack with hero 7 this becomes {0, 7, 3}, so heroes 0, 3 and 7 must be owned and
    // the other six up to hero 8 must not. The order does not matter, since the check only counts
    // matches.
    std::vector<int32_t> owned = {0};
    if (c.ownsHero7) owned.push_back(7);
    owned.insert(owned.end(), c.hired.begin(), c.hired.end());
    for (int32_t hero = 0; hero <= 8; ++hero) {
      EXPECT_EQ(data.HasHero(hero), std::count(owned.begin(), owned.end(), hero) == 1) << "hero " << hero;
    }
    EXPECT_EQ(data.GetHeroIdx(), c.heroIdx);
    EXPECT_EQ(data.IsAdFree(), c.adFree);
    EXPECT_EQ(LocalPrefsEx::getInt("AUTO_ADS_TIME", -1), c.adFree ? 0 : 120);
    EXPECT_EQ(LocalPrefsEx::getInt("AUTO", -1), c.adFree ? 1 : 0);
    EXPECT_EQ(lobby.hud->autoSkillTimeShown, c.adFree ? 0 : 120);
    EXPECT_EQ(data.GetAdsDay(), c.adsDay);
    EXPECT_EQ(data.GetJewelDay(), c.jewelDay);
    // The gold panel goes with the ad-removal days and the jewel panel with the jewel days.
    EXPECT_EQ(lobby.menu->_goDayGold->activeSelf(), c.adsDay > 0);
    EXPECT_EQ(lobby.menu->_goDayJewel->activeSelf(), c.jewelDay > 0);
    EXPECT_EQ(data.HasWing(8), c.wing8);
    EXPECT_EQ(lobby.rebirth->initCount - rebirthInits, c.wing8 ? 1 : 0);
    EXPECT_EQ(data.IsThunderSkillPackBuy(), c.thunder);
    EXPECT_EQ(lobby.menu->thunderSkillPackGrants, c.thunder ? 1 : 0);
    for (const std::string& key : kSaleKeys) {
      // The null test comes first and short-circuits, because comparing a std::string with a null
      // pointer is undefined. Rows without endsSale expect 900 for all seven keys.
      EXPECT_EQ(LocalPrefsEx::getInt(key, -1), c.endsSale && key == c.endsSale ? 0 : 900) << key;
    }

    // Hidden blocker, refreshed screens, whatever the result.
    EXPECT_FALSE(lobby.blocker->_goRoot->activeSelf());
    ASSERT_EQ(lobby.heroes->iapRefreshes.size(), 1u);
    EXPECT_EQ(lobby.heroes->iapRefreshes[0].rst, c.rst);
    ASSERT_EQ(lobby.shop->iapRefreshes.size(), 1u);
    EXPECT_EQ(lobby.shop->iapRefreshes[0].pid, c.pid);
    EXPECT_EQ(lobby.shop->saleCellRefreshCount, 1);

    // On the device before the frame ends: the commit at its end takes the grant and the full save together.
    const int commitsBefore = lobby.secure->saveCount();
    auto user = lobby.Device<NewUserData>(MNData::kUserDataKey);
    auto time = lobby.Device<TimeData>(MNData::kTimeDataKey);
    ASSERT_TRUE(user && time);
    EXPECT_EQ(user->payCnt, data.GetPayCnt());
    EXPECT_EQ(user->jewel, c.jewels);
    EXPECT_EQ(user->gold, c.gold);
    // Compared with the live list, whose contents were checked hero by hero above.
    EXPECT_EQ(user->heroes, data.userData.heroes);
    EXPECT_EQ(user->adFree, c.adFree);
    EXPECT_EQ(user->thunderSkillBought, c.thunder);
    EXPECT_EQ(time->adsDay, c.adsDay);
    EXPECT_EQ(time->jewelDay, c.jewelDay);
    lobby.Frames(1);
    // A difference of 2 would mean that the grant and the full save reached the device separately
    // and could be torn apart between them.
    EXPECT_EQ(lobby.secure->saveCount(), commitsBefore + 1);

    // One full upload with the purchase records.
    lobby.Frames(1);
    const auto bodies = lobby.SaveBodies();
    // The upload goes out a frame after the commit, and a size of 1 shows that the purchase did
    // not trigger several saves.
    ASSERT_EQ(bodies.size(), 1u);
    std::vector<std::string> purchases;
    // data_list holds one part per category, and only the purchases part is read. For a failed
    // purchase the list stays empty whether that part is absent or has no records.
    for (const auto& part : bodies[0].at("data_list")) {
      if (part.at("category") == "purchases") {
        for (const auto& record : part.at("data")) purchases.push_back(record.at("id"));
      }
    }
    EXPECT_EQ(purchases, c.rst ? std::vector<std::string>{c.pid} : std::vector<std::string>{});
  }
}

// Checks the pack's grant and its animation separately: the relics are in the store and on the
// device at once, while the flying cells appear over the following frames.
TEST(MNDataStoreTest, RelicPackAddsOneOfEachRelicAndFliesThemInTurn) {
  Lobby lobby;
  const size_t relics = lobby.spec->Relics().size();
  ASSERT_GE(relics, 2u);
  lobby.data->relicsData.relics[0]->lv = 2;  // one owned already
  // Each relic as it would be after exactly one more copy.
  std::vector<SSRelicsData> want;
  // The entries are copied by value, so AddCnt changes only the expectation. Using AddCnt itself
  // keeps the rule for turning copies into levels out of this test. The loop has to run before the
  // purchase, which changes the live entries.
  for (const auto& entry : lobby.data->relicsData.relics) {
    want.push_back(*entry);
    want.back().AddCnt(1);
  }
  lobby.Purchase("kelvaris_relicspack_100");
  EXPECT_EQ(LocalPrefsEx::getInt("RELICS_PACK_BUY", 0), 1);
  auto device = lobby.Device<UserRelicsData>(MNData::kRelicsDataKey);
  ASSERT_TRUE(device);
  ASSERT_EQ(device->_myRelics.size(), relics);
  for (size_t k = 0; k < relics; ++k) {
    const auto& entry = *lobby.data->relicsData.relics[k];
    SCOPED_TRACE(entry.idx);
    // Relic ids run from 1 without gaps in table order, so position k holds id k + 1.
    EXPECT_EQ(entry.idx, static_cast<int32_t>(k + 1));
    EXPECT_EQ(entry.lv, want[k].lv);
    EXPECT_EQ(entry.cnt, want[k].cnt);
    EXPECT_EQ(device->_myRelics[k]->_lv, entry.lv);
    EXPECT_EQ(device->_myRelics[k]->_cnt, entry.cnt);
  }

  // The first cell flies with the next routine step, each next one 0.05 s of game time later.
  lobby.Frames(1);
  EXPECT_GE(lobby.menu->relicFlights.size(), 1u);
  EXPECT_LE(lobby.menu->relicFlights.size(), 2u);
  // The first cell needs no wait, so n relics need n - 1 delays: 21 relics would put the last
  // flight 1.0 s after the first.
  const float last = static_cast<float>(relics - 1) * 0.05f;
  float t = kFrame;
  // Stops at least a frame short of the last flight. The 1e-3 margin absorbs the rounding that
  // builds up in t, so the check below cannot land on the flight's own frame.
  while (t + kFrame < last - 1e-3f) {
    lobby.Frames(1);
    t += kFrame;
  }
  EXPECT_LT(lobby.menu->relicFlights.size(), relics);
  // Two frames cover the rest of the wait and the step on which the last cell starts.
  lobby.Frames(2);
  ASSERT_EQ(lobby.menu->relicFlights.size(), relics);
  for (size_t k = 0; k < relics; ++k) {
    const auto& flight = lobby.menu->relicFlights[k];
    // Each flight must point at the store's own entry, in table order, and not at a copy.
    EXPECT_EQ(flight.relics, lobby.data->relicsData.relics[k]);
    // The start position is scattered by at most 2 in x and y, so only its bounds can be checked;
    // z is exact.
    EXPECT_LE(std::fabs(flight.pos.x), 2.0f);
    EXPECT_LE(std::fabs(flight.pos.y), 2.0f);
    EXPECT_EQ(flight.pos.z, 0.0f);
  }
}

// The first-purchase event is tied to a device preference, and the ordinary event to each
// successful purchase. Replacing the emitter halfway shows that the memory is not kept in the
// component.
TEST(MNDataStoreTest, FirstPurchaseEventOncePerDeviceAndEveryPurchaseReported) {
  Lobby lobby;
  lobby.Purchase("kelvaris_jewel_1_100", false);  // a failed purchase reports nothing
  lobby.Purchase("kelvaris_jewel_1_100");
  lobby.Purchase("kelvaris_jewel_2_100");
  // The product ids of the events of that name, oldest first.
  auto pids = [](const char* name) {
    std::vector<std::string> out;
    for (const auto& e : kelvaris::testing::SentEvents(name)) out.push_back(kelvaris::testing::Attr(e, "_PID"));
    return out;
  };
  EXPECT_EQ(pids("IAP_FIRST_PURCHAS"), std::vector<std::string>{"kelvaris_jewel_1_100"});
  EXPECT_EQ(pids("IAP_PURCHAS"), (std::vector<std::string>{"kelvaris_jewel_1_100", "kelvaris_jewel_2_100"}));
  // This flag is what outlives the emitter and holds back a second first-purchase event.
  EXPECT_EQ(LocalPrefsEx::getInt("IAP_FIRST_PURCHAS", 0), 1);

  // A new emitter on the same device: still not again.
  engine::Object::DestroyImmediate(lobby.events->gameObject());
  engine::SceneObject::Create("MNAppEvent")->AddComponent<MNAppEvent>();
  lobby.Purchase("kelvaris_jewel_3_100");
  EXPECT_EQ(pids("IAP_FIRST_PURCHAS").size(), 1u);
  EXPECT_EQ(pids("IAP_PURCHAS").back(), "kelvaris_jewel_3_100");
  EXPECT_EQ(pids("IAP_PURCHAS").size(), 3u);

  // The grow-pack offer's attribution event carries no parameters.
  lobby.data->FirstIapAppEvent();
  const auto& sent = engine::services::ScriptedAttribution::Current()->events;
  ASSERT_FALSE(sent.empty());
  // Only the newest attribution event is looked at, since the purchases above may have sent
  // others.
  EXPECT_EQ(sent.back().name, "IAP_Firsttime");
  EXPECT_TRUE(sent.back().parameters.empty());
}

TEST(MNDataStoreTest, PurchaseRecordsCarryIdTimeAndReceipt) {
  Lobby lobby;
  lobby.data->purchases.reset();  // before any list: one is made
  lobby.data->AddPurchaseRecord("kelvaris_hero_8_100", "r1");
  // The minute between the two records gives them different times; with the clock standing still
  // the comparison below could not tell whether the time is really read.
  lobby.clocks.Advance(engine::TimeSpan::FromSeconds(60));
  lobby.data->AddPurchaseRecord("kelvaris_jewel_1_100", "r2");
  ASSERT_TRUE(lobby.data->purchases);
  const auto& list = *lobby.data->purchases;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, "kelvaris_hero_8_100");
  EXPECT_EQ(list[0].receipt, "r1");
  // The record keeps sid 0 although the catalogue lists this product under 22, so the product has
  // to be identified by its id.
  EXPECT_EQ(list[0].sid, 0);
  EXPECT_FALSE(list[0].time.empty());
  EXPECT_NE(list[0].time, list[1].time);
  EXPECT_EQ(list[1].receipt, "r2");
}

}  // namespace
