// The store catalogue handed to the purchase service, what every product grants, the purchase records
// and the ad-free and thunder-pack flags.
#include "data/player/MNData.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/player/HeldPurchase.h"
#include "data/player/SSRelicsData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "flow/CvsInGame.h"
#include "flow/CvsLoading.h"
#include "framework/AppRestart.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNRes.h"
#include "framework/Run.h"
#include "framework/SecurePrefsEx.h"
#include "framework/Util.h"
#include "online/NetworkManager.h"
#include "screens/CvsInven.h"
#include "screens/PopupRebirth.h"
#include "screens/PopupShop.h"
#include "screens/UIHeroChange.h"
#include "sdk/AppEventManager.h"
#include "sdk/IAPManager.h"
#include "sdk/MNAppEvent.h"

namespace {

using kelvaris::Util;

struct CatalogueEntry {
  std::string_view pid;
  int32_t sid;
  float price;
};

// In the order the store gets it. The full-price hero, jewel and start-pack prices live only here.
constexpr CatalogueEntry kCatalogue[] = {
    {Util::kelvaris_hero_1_100, 0, 9.99f},
    {Util::kelvaris_hero_2_100, 1, 9.99f},
    {Util::kelvaris_jewel[0], 2, 1.99f},
    {Util::kelvaris_jewel[1], 3, 9.99f},
    {Util::kelvaris_jewel[2], 4, 19.99f},
    {Util::kelvaris_startpack_100, 5, 4.99f},
    {Util::kelvaris_jewel_sale[0], 6, Util::kelvaris_jewel_sale_price[0]},
    {Util::kelvaris_jewel_sale[1], 7, Util::kelvaris_jewel_sale_price[1]},
    {Util::kelvaris_jewel_sale[2], 8, Util::kelvaris_jewel_sale_price[2]},
    {Util::kelvaris_hero_sale_list[0], 100, Util::kelvaris_hero_sale_list_price[0]},
    {Util::kelvaris_hero_sale_list[1], 101, Util::kelvaris_hero_sale_list_price[1]},
    {Util::kelvaris_hero_sale_list[2], 102, Util::kelvaris_hero_sale_list_price[2]},
    {Util::kelvaris_hero_sale_list[3], 103, Util::kelvaris_hero_sale_list_price[3]},
    {Util::kelvaris_relicspack_100, 12, Util::kelvaris_relicspack_100_price},
    {Util::kelvaris_wing_8_100, 13, Util::kelvaris_wing_8_100_price},
    {Util::kelvaris_startpack_50, 14, Util::kelvaris_startpack_50_price},
    {Util::kelvaris_hero_4_100, 15, Util::kelvaris_hero_4_100_price},
    {Util::kelvaris_thunderskillpack_100, 16, Util::kelvaris_thunderskillpack_100_price},
    {Util::kelvaris_halloweenpack_100, 17, Util::kelvaris_halloweenpack_100_price},
    {Util::kelvaris_growpack_100, 18, Util::kelvaris_growpack_100_price},
    {Util::kelvaris_thunderpack_100, 19, Util::kelvaris_thunderpack_100_price},
    {Util::kelvaris_petpack_100, 20, Util::kelvaris_petpack_100_price},
    {Util::kelvaris_skillpack_100, 21, Util::kelvaris_skillpack_100_price},
    {Util::kelvaris_hero_8_100, 22, Util::kelvaris_hero_8_100_price},
    {Util::kelvaris_AdsRemove_100_List[0], 23, Util::kelvaris_AdsRemove_100_Price_List[0]},
    {Util::kelvaris_AdsRemove_100_List[1], 24, Util::kelvaris_AdsRemove_100_Price_List[1]},
    {Util::kelvaris_AdsRemove_100_List[2], 25, Util::kelvaris_AdsRemove_100_Price_List[2]},
    {Util::kelvaris_dayjewel_100_List[0], 30, Util::kelvaris_jewelday_100_Price_List[0]},
    {Util::kelvaris_dayjewel_100_List[1], 31, Util::kelvaris_jewelday_100_Price_List[1]},
    {Util::kelvaris_dayjewel_100_List[2], 32, Util::kelvaris_jewelday_100_Price_List[2]},
};

// Days of the 7-, 14- and 30-day passes, by list element.
constexpr std::array<int32_t, 3> kPassDays{7, 14, 30};

// A hero product: its full-price id (the grow pack for hero 3) and its element of the sale list.
struct HeroProduct {
  std::string_view fullPid;
  std::size_t sale;
  int32_t hero;
};
constexpr HeroProduct kHeroProducts[] = {
    {Util::kelvaris_hero_1_100, 0, 1},
    {Util::kelvaris_hero_2_100, 1, 2},
    {Util::kelvaris_hero_4_100, 3, 4},
    {Util::kelvaris_growpack_100, 2, 3},
};

struct JewelProduct {
  std::string_view pid;
  int32_t jewels;
  bool sale;  // ends its sale offer
};
constexpr JewelProduct kJewelProducts[] = {
    {Util::kelvaris_jewel_sale[0], 600, true}, {Util::kelvaris_jewel_sale[1], 4000, true},
    {Util::kelvaris_jewel_sale[2], 10000, true}, {Util::kelvaris_jewel[0], 300, false},
    {Util::kelvaris_jewel[1], 2000, false},     {Util::kelvaris_jewel[2], 5000, false},
};

constexpr int kRestoredText = 800281;
constexpr int kPurchasedText = 800046;
constexpr float kRelicFlightStep = 0.05f;

// The records a grant changed besides the user record, which every success changes.
struct Changed {
  bool relics = false;
  bool skills = false;
};

void Notice(int textId) {
  if (MNRes::ins) MNRes::ShowSimpleAleart(kelvaris::app::Text(textId));
}

void ShowPanel(engine::Ref<engine::SceneObject> CvsInven::*panel) {
  if (CvsInven* menu = CvsInven::ins.get()) {
    if (engine::SceneObject* go = (menu->*panel).get()) go->SetActive(true);
  }
}

// The first three steps of the ad-free grant: no ad-granted countdown left, auto skill always on.
void MakeAdFree(MNData& data) {
  LocalPrefsEx::setInt("AUTO_ADS_TIME", 0);
  LocalPrefsEx::setInt("AUTO", 1);
  data.SetAdFree(true);
}

void ClearHudAutoSkillTime() {
  if (CvsInGame* hud = CvsInGame::ins.get()) hud->UpdateAutoSkillTime(0);
}

// One more of every relic, each flown to the menu 0.05 s of game time after the one before.
void GrantRelicPack(MNData& data) {
  auto spec = SpecDataManager::Instance();
  const std::size_t count = spec ? spec->Relics().size() : 0;
  if (count == 0) Debug::LogError("Relic pack: no relic rows; nothing granted");
  for (std::size_t k = 1; k <= count; ++k) {
    MNData::RelicsPtr entry = data.AddRelicsCnt(static_cast<int32_t>(k), 1);
    if (!entry) continue;
    Run::After(static_cast<float>(k - 1) * kRelicFlightStep, [entry] {
      CvsInven* menu = CvsInven::ins.get();
      if (!menu) return;
      engine::Random& random = engine::Random::Default();
      const float x = random.Range(-2.0f, 2.0f);
      const float y = random.Range(-2.0f, 2.0f);
      menu->CreateRelics(engine::Vector3(x, y, 0.0f), entry);
    });
  }
}

// 50 cards of each thunder skill, granted here whether or not the lobby is up to show them (a held or
// restored purchase is granted before any menu exists); the menu only shows the entries as they were.
void GrantThunderSkillPack(MNData& data) {
  constexpr int32_t kCards = 50;
  std::vector<std::shared_ptr<SSSkillData>> before;
  for (eSkillType type : {eSkillType::ThunderBackAttack, eSkillType::ThunderStroke, eSkillType::ThunderChainBall,
                          eSkillType::ThunderRun}) {
    std::shared_ptr<SSSkillData> entry = data.GetSkillData(type);
    if (!entry) {
      Debug::LogError("Thunder skill pack: no entry of skill " + std::to_string(static_cast<int32_t>(type)));
      continue;
    }
    auto copy = std::make_shared<SSSkillData>();
    copy->CopyFrom(*entry);
    data.AddSkillCnt(type, kCards);
    before.push_back(std::move(copy));
  }
  LocalPrefsEx::setInt("SKILL_NEW_NOTI_", 1);
  if (CvsInven* menu = CvsInven::ins.get()) menu->GetThunderSkillPackBuy(std::move(before));
}

// The day passes, granted before the purchase reports.
void GrantPasses(MNData& data, std::string_view pid) {
  for (std::size_t i = 0; i < kPassDays.size(); ++i) {
    if (pid == Util::kelvaris_AdsRemove_100_List[i]) {
      data.SetAdsDay(kPassDays[i]);
      ShowPanel(&CvsInven::_goDayGold);
    }
    if (pid == Util::kelvaris_dayjewel_100_List[i]) {
      data.SetJewelDay(kPassDays[i]);
      ShowPanel(&CvsInven::_goDayJewel);
    }
  }
}

// Every other grant, in the order the rows are tested; one product may match several rows.
void GrantProduct(MNData& data, std::string_view pid, Changed& changed) {
  if (pid == Util::kelvaris_growpack_100) {
    data.AddJewel(1000, true, eGemConsumWhere::NONE);
    data.AddGold(5000000, true);
    MakeAdFree(data);
    ClearHudAutoSkillTime();
  }
  if (pid == Util::kelvaris_thunderskillpack_100) {
    data.userData.thunderSkillBought = true;
    GrantThunderSkillPack(data);
    changed.skills = true;
  }
  if (pid == Util::kelvaris_wing_8_100) {
    data.AddWing(8);
    if (PopupRebirth* rebirth = PopupRebirth::ins.get()) rebirth->Init();
  }
  for (const HeroProduct& hero : kHeroProducts) {
    const std::string_view salePid = Util::kelvaris_hero_sale_list[hero.sale];
    if (pid != hero.fullPid && pid != salePid) continue;
    LocalPrefsEx::setInt(salePid, 0);
    data.HireHero(hero.hero);
    if (pid == salePid) data.SetHeroIdx(hero.hero);
  }
  if (pid == Util::kelvaris_hero_8_100) {
    data.HireHero(8);
    data.SetHeroIdx(8);
  }
  if (pid == Util::kelvaris_startpack_100 || pid == Util::kelvaris_startpack_50) {
    MakeAdFree(data);
    data.AddJewel(500, true, eGemConsumWhere::NONE);
    ClearHudAutoSkillTime();
  }
  for (const JewelProduct& jewel : kJewelProducts) {
    if (pid != jewel.pid) continue;
    if (jewel.sale) LocalPrefsEx::setInt(jewel.pid, 0);
    data.AddJewel(jewel.jewels, true, eGemConsumWhere::NONE);
  }
  if (pid == Util::kelvaris_relicspack_100) {
    LocalPrefsEx::setInt("RELICS_PACK_BUY", 1);
    GrantRelicPack(data);
    changed.relics = true;
  }
}

}  // namespace

void MNData::InitIap() {
  if (!IsPlayerStore()) return;
  std::vector<Zandrel::IAPProductInfo> products;
  products.reserve(std::size(kCatalogue));
  for (const CatalogueEntry& entry : kCatalogue) {
    Zandrel::IAPProductInfo info;
    info._pid = std::string(entry.pid);
    info._cid = info._pid;
    info._sid = entry.sid;
    info._price = entry.price;
    info._amount = 1;
    info._purchaseType = Zandrel::PurchaseType::Consumable;
    products.push_back(std::move(info));
  }
  Zandrel::IAPManager::Instance().Init(std::move(products), [](bool /*initialised*/) {
    Debug::Log("IAP LOADED");
    if (CvsInven* menu = CvsInven::ins.get()) menu->IapTextPriceUpdate();
  });
}

void MNData::OnCompletePurchase(bool rst, const std::string& pid, const std::string& receipt, bool restore) {
  if (!IsPlayerStore()) {
    Debug::LogError("OnCompletePurchase: " + pid + " reached a store that is not the player's; ignored");
    return;
  }
  CvsLoading::SetActive(false);
  if (rst && !IsDataLoaded) {
    // Granted now, it would land in default records that the merge then replaces: held (on the device,
    // so a failed start-up keeps it too) and granted right after the merge.
    auto held = SecurePrefsEx::getList<HeldPurchase>(kHeldGrantsKey).value_or(std::vector<HeldPurchase>{});
    const bool known = !receipt.empty() && std::any_of(held.begin(), held.end(), [&](const HeldPurchase& h) {
      return h.pid == pid && h.receipt == receipt;
    });
    if (!known) held.push_back(HeldPurchase{pid, receipt, restore});
    SecurePrefsEx::setList(kHeldGrantsKey, held);
    Debug::Log("OnCompletePurchase: " + pid + " before the records were loaded; held for the merge");
  } else if (rst) {
    GrantPurchase(pid, restore);
  }
  if (UIHeroChange* heroes = UIHeroChange::ins.get()) heroes->OnCompleteIapRefresh(rst, pid);
  if (PopupShop* shop = PopupShop::ins.get()) {
    shop->OnCompleteIapRefresh(rst, pid);
    shop->RefreshSaleCell();
  }
  SaveData(DataType::All);
}

void MNData::GrantPurchase(const std::string& pid, bool restore) {
  userData.payCnt += 1;
  if (restore) Notice(kRestoredText);
  Changed changed;
  GrantPasses(*this, pid);
  Notice(kPurchasedText);
  if (MNAppEvent* events = MNAppEvent::ins.get()) {
    events->FirstPurchas(pid);
    events->Purchas(pid);
  }
  GrantProduct(*this, pid, changed);
  // The full save that follows stores every record on the device in this frame, whatever becomes of
  // the upload; the relic save adds the relic lookup and the hero's effect; the thunder pack's cards
  // are stored by their own record's save as well.
  if (changed.relics) SaveUserRelicsDataLocal();
  if (changed.skills) SaveUserSkillDataLocal();
}

void MNData::AddPurchaseRecord(const std::string& productID, const std::string& receipt) {
  PurchaseData record(productID, NetworkManager::UtcNow().ToString(), receipt);
  if (!IsDataLoaded) {
    // The merge replaces the purchase list: the record waits for it on the device.
    auto held = SecurePrefsEx::getList<PurchaseData>(kHeldPurchasesKey).value_or(std::vector<PurchaseData>{});
    held.push_back(std::move(record));
    SecurePrefsEx::setList(kHeldPurchasesKey, held);
    return;
  }
  if (!purchases) purchases = std::make_shared<std::vector<PurchaseData>>();
  purchases->push_back(record);
  unsentPurchases_.push_back(std::move(record));
  StoreUnsentPurchases();
}

bool MNData::AdoptUnsentPurchases() {
  if (!purchases) purchases = std::make_shared<std::vector<PurchaseData>>();
  unsentPurchases_ =
      SecurePrefsEx::getList<PurchaseData>(DeviceKey(kUnsentPurchasesKey)).value_or(std::vector<PurchaseData>{});
  auto held = SecurePrefsEx::getList<PurchaseData>(kHeldPurchasesKey).value_or(std::vector<PurchaseData>{});
  for (PurchaseData& record : held) unsentPurchases_.push_back(std::move(record));
  // A record the server list already holds went up before; only its acknowledgement was lost.
  for (const PurchaseData& record : unsentPurchases_) {
    if (std::find(purchases->begin(), purchases->end(), record) == purchases->end()) purchases->push_back(record);
  }
  // The held records move under the account in the same frame, so they are in one place or the other.
  if (!held.empty()) SecurePrefsEx::setList(kHeldPurchasesKey, std::vector<PurchaseData>{});
  StoreUnsentPurchases();
  return !unsentPurchases_.empty();
}

bool MNData::GrantHeldPurchases() {
  auto held = SecurePrefsEx::getList<HeldPurchase>(kHeldGrantsKey).value_or(std::vector<HeldPurchase>{});
  if (held.empty()) return false;
  // Cleared in the frame the grants and the full save store the records: the store commits both together.
  SecurePrefsEx::setList(kHeldGrantsKey, std::vector<HeldPurchase>{});
  for (const HeldPurchase& purchase : held) GrantPurchase(purchase.pid, purchase.restore);
  return true;
}

void MNData::StoreUnsentPurchases() { SecurePrefsEx::setList(DeviceKey(kUnsentPurchasesKey), unsentPurchases_); }

void MNData::AcknowledgePurchases(const std::vector<PurchaseData>& sent) {
  if (sent.empty()) return;
  const std::size_t before = unsentPurchases_.size();
  for (const PurchaseData& record : sent) {
    auto it = std::find(unsentPurchases_.begin(), unsentPurchases_.end(), record);
    if (it != unsentPurchases_.end()) unsentPurchases_.erase(it);
  }
  if (unsentPurchases_.size() != before) StoreUnsentPurchases();
}

void MNData::FirstIapAppEvent() { Zandrel::AppEventManager::Instance().SendAttributionEvent("IAP_Firsttime"); }
