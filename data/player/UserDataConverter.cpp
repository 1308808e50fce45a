/*
 * Turns a player's legacy records, from the server's answer or the device, into the store's saved
 * forms. Each step calls the next: the account choice and the item sale may wait for an answer
 * from outside, then the records are repaired, handed to the store and saved at the end of the
 * frame. Once the source is settled, a null serverUserData means the device's records. running_
 * stays set until that frame ends, since the record members serve one conversion at a time.
 */
#include "data/player/UserDataConverter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/num/Num.h"
#include "engine/render/Screen.h"
#include "engine/text/EnumNames.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Pref.h"
#include "framework/Util.h"
#include "online/NetworkManager.h"

namespace {

// A new relic list starts with ids 1 to 26, and PrepareRelics then adds 27 to 33 to it as it does
// to an older list.
constexpr int32_t kNewRelicsCount = 26;
constexpr int32_t kRelicsCount = 33;
constexpr int32_t kPetCount = 23;
constexpr int32_t kFirstSkillCount = 12;
constexpr int32_t kSkillCount = 16;
constexpr int32_t kMinRelicsSlots = 4;

// Runs fn once, however often the returned step is called; nothing once the converter is gone.
std::function<void()> OnceAlive(engine::Ref<UserDataConverter> self, std::function<void(UserDataConverter&)> fn) {
  // The flag is shared because a std::function can be copied; a flag held by value would let each
  // copy run the step once.
  auto done = std::make_shared<bool>(false);
  return [self, done, fn = std::move(fn)] {
    if (*done) return;
    *done = true;
    if (UserDataConverter* c = self.get()) fn(*c);
  };
}

// A key as a log line may show it: printable ASCII, shortened.
std::string Printable(std::string_view key) {
  std::string out;
  // Line breaks and other control characters become question marks, so a key cannot spread over
  // several log lines. A character of two bytes gives two marks.
  for (char ch : key.substr(0, 80)) out += (ch >= 0x20 && ch < 0x7f) ? ch : '?';
  if (key.size() > 80) out += "...";
  return out;
}

// The item lists in type order 0 to 4.
std::array<std::vector<ItemData>*, 5> ItemLists(UserItemData& items) {
  return {&items._itemType0, &items._itemType1, &items._itemType2, &items._itemType3, &items._itemType4};
}

template <class Entry>
void DropEmptyEntries(std::vector<std::shared_ptr<Entry>>& list) {
  // PrepareRelics follows the entry pointers without a test, so the nulls have to go first. A list
  // of nothing but nulls then counts as empty and is rebuilt.
  std::erase_if(list, [](const auto& e) { return e == nullptr; });
}

}  // namespace

// ---- Entry points

void UserDataConverter::Convert(std::shared_ptr<LegacyServerUserDataResponse> data,
                                std::function<void(bool)> callback) {
  if (running_) {
    // The refused caller still gets an answer, and the running conversion keeps its own records
    // and callback.
    engine::Debug::LogError("UserDataConverter: a conversion is already running");
    if (callback) callback(false);
    return;
  }
  if (!MNData::ins) {
    engine::Debug::LogError("UserDataConverter: no player-data store to convert into");
    if (callback) callback(false);
    return;
  }
  running_ = true;
  serverUserData = std::move(data);
  finishCallback = std::move(callback);
  // LoadRecords leaves these members alone when the answer carries no list, so records from an
  // earlier conversion would otherwise pass for loaded ones.
  userData.reset();
  battleData.reset();
  userItemData.reset();
  userRelicsData.reset();
  userPetData.reset();
  userSkillData.reset();
  compEnData.reset();
  AccountSelect();
}

const LegacyServerUserDataList* UserDataConverter::ServerList(const LegacyServerUserDataResponse* answer) {
  if (!answer || !answer->data) return nullptr;
  return answer->data->userData.get();
}

const legacy::UserData* UserDataConverter::ServerUser(const LegacyServerUserDataResponse* answer) {
  const LegacyServerUserDataList* list = ServerList(answer);
  return list ? list->userData.get() : nullptr;
}

bool UserDataConverter::IsValidJsonData(const LegacyServerUserDataResponse* answer) {
  const legacy::UserData* user = ServerUser(answer);
  // A save time of 0 counts as no saved data; AccountSelect and SourceAndFlags apply the same
  // test.
  return user && user->_lastSaveTime != 0;
}

int32_t UserDataConverter::GetSkillType(int32_t skillId) const {
  if (auto spec = SpecDataManager::Instance()) {
    // The first row with the id decides. An unknown id and missing spec tables both end in the log
    // line and -1.
    for (const auto& row : spec->Skill()) {
      if (row && row->id == skillId) return static_cast<int32_t>(row->skillType);
    }
  }
  engine::Debug::LogError("Failed to Get Skill Type of skill id " + std::to_string(skillId) +
                          " :: no skill row has this id");
  return -1;
}

// Limits which preferences a server answer may write. HERO_BUY_3 passes the character test, while
// hero_buy_3 and an empty key are refused.
bool UserDataConverter::IsWritableEtcKey(std::string_view key) {
  if (key.empty() || key.size() > kMaxEtcKeyLength) return false;
  for (char ch : key) {
    if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_')) return false;
  }
  // The player-data records and the start-up keys are the store's own, never a legacy setting.
  if (key.starts_with("SS_")) return false;
  return !engine::text::EnumNames<Pref>().Find(key, false).has_value();
}

// ---- Step 2: which copy, when both exist and the sign-in leaves it open

void UserDataConverter::AccountSelect() {
  const legacy::UserData* server = ServerUser(serverUserData.get());
  const int32_t lastUid = LocalPrefsEx::getInt("LAST_UID", 0);
  const int32_t guest = LocalPrefsEx::getInt("GUEST", 0);
  // The player is asked only when both copies exist and either no uid is stored or the last
  // sign-in was a guest's. In other cases the device's user record, if there is one, wins without
  // a question.
  if (server && server->_lastSaveTime != 0 && (lastUid == 0 || guest == 1)) {
    if (auto device = LocalPrefsEx::getClass<legacy::UserData>(kUserDataKey)) {
      if (accountSelect) {
        // The dialog may answer twice or after the converter is gone, so the first answer alone
        // counts and self is tested before a member is touched.
        auto done = std::make_shared<bool>(false);
        engine::Ref<UserDataConverter> self(this);
        accountSelect(server->_level, device->_level, [self, done](int32_t answer) {
          if (*done) return;
          *done = true;
          UserDataConverter* c = self.get();
          if (!c) return;
          // Dropping the server's answer is what selects the device. With any other number it
          // stays, and the true passed on keeps SourceAndFlags from dropping it because a device
          // record exists.
          if (answer == 1) c->serverUserData.reset();  // the device's records
          c->SourceAndFlags(true);
        });
        return;
      }
      engine::Debug::LogWarning("UserDataConverter: no account choice dialog; the device records are kept");
    }
  }
  SourceAndFlags(false);
}

// ---- Step 3

void UserDataConverter::SourceAndFlags(bool choiceMade) {
  const int32_t lastUid = LocalPrefsEx::getInt("LAST_UID", 0);
  auto deviceSkill = LocalPrefsEx::getClass<UserSkillData>(kSkillDataKey);
  const legacy::UserData* server = ServerUser(serverUserData.get());
  const bool serverSaved = server && server->_lastSaveTime != 0;
  const bool skillsLost = lastUid != 0 && (!deviceSkill || deviceSkill->_skillList.empty());
  // This message reports a suspected skill reset and the next one that saved server data exists;
  // neither changes the course of the conversion.
  if (skillsLost) engine::Debug::LogError("스킬 초기화 버그 의심");
  if ((skillsLost || lastUid == 0) && serverSaved) engine::Debug::LogError("기존에 데이터가 있음");

  auto deviceUser = LocalPrefsEx::getClass<legacy::UserData>(kUserDataKey);
  // Without a choice the device's user record takes precedence, and the server's answer stays only
  // if the device has none.
  if (!choiceMade && deviceUser) serverUserData.reset();

  if (const LegacyServerUserDataList* list = ServerList(serverUserData.get()); list && list->etcData) {
    // Runs before HandOver, which reads purchases such as HERO_BUY_1 and WING_8_BUY from the
    // preferences, so values written here still count there.
    list->etcData->LoadData([](const std::string& key, int32_t value) {
      if (IsWritableEtcKey(key)) {
        LocalPrefsEx::setInt(key, value);
      } else {
        engine::Debug::LogWarning("UserDataConverter: legacy setting \"" + Printable(key) + "\" refused");
      }
    });
  }
  // Without a sign-in test the player counts as a guest. The value stored here is what
  // AccountSelect reads in a later conversion.
  const bool guest = !isGuestSignIn || isGuestSignIn();
  LocalPrefsEx::setInt("GUEST", guest ? 1 : 2);

  LoadRecords(std::move(deviceSkill));
  if (serverUserData) {
    Prepare();
  } else {
    // LoadRecords does not read the user record from the device, so the one loaded above moves in
    // here. It may be null, in which case the sale is skipped and PrepareUser creates a new
    // record.
    userData = std::move(deviceUser);
    ConvertItemSell();
  }
}

void UserDataConverter::LoadRecords(std::shared_ptr<UserSkillData> deviceSkill) {
  if (serverUserData) {
    if (const LegacyServerUserDataList* list = ServerList(serverUserData.get())) {
      userData = list->userData;
      battleData = list->battleData;
      userItemData = list->itemData;
      userRelicsData = list->relicsData;
      userPetData = list->petData;
      userSkillData = list->skillData;
    }
  } else {
    battleData = LocalPrefsEx::getClass<BattleData>(kBattleDataKey);
    userItemData = LocalPrefsEx::getClass<UserItemData>(kItemDataKey);
    userRelicsData = LocalPrefsEx::getClass<UserRelicsData>(kRelicsDataKey);
    userPetData = LocalPrefsEx::getClass<UserPetData>(kPetDataKey);
  }
  // The skill record alone falls back to the device's.
  if (!userSkillData) userSkillData = std::move(deviceSkill);
}

// ---- Step 4: too many legacy items; the unequipped low grades are sold

void UserDataConverter::ConvertItemSell() {
  // A record already marked with _convertItem 1 is not put through the sale a second time.
  if (!userData || userData->_convertItem == 1 || !userItemData) return Prepare();
  std::size_t count = 0;
  for (auto* list : ItemLists(*userItemData)) count += list->size();
  // A count equal to the limit sells nothing; the sale starts at one item more.
  if (count <= static_cast<std::size_t>(kelvaris::Util::STORAGE_MAX_CNT)) return Prepare();

  int64_t total = 0;
  for (auto* list : ItemLists(*userItemData)) {
    std::erase_if(*list, [&](const ItemData& item) {
      // The sale takes all unequipped items of grades 0 to 2 and not just the surplus, so the
      // count can end well below the limit. Equipped items stay at whatever grade.
      const bool sell = !item.IsEqCheck() && item._itemGrade >= 0 && item._itemGrade <= 2;
      // Adding the price inside the predicate works because erase_if calls it exactly once per
      // item.
      if (sell) total += MNData::ins ? MNData::ins->GetItemPrice(item) : 0;
      return sell;
    });
  }
  // The total is captured by value, since the notice may call the step long after this function
  // has returned.
  auto resume = OnceAlive(engine::Ref<UserDataConverter>(this), [total](UserDataConverter& c) {
    legacy::UserData& user = *c.userData;
    // Moved into the 64-bit balance here rather than after, so a large sale cannot wrap the old one.
    if (user._gold != -1) {
      // With 500 in _gold and a sale of 200, _longGold ends at 700. The -1 marks the old balance
      // as moved, so PrepareUser does not copy it over the credited sum.
      user._longGold = static_cast<int64_t>(user._gold);
      user._gold = -1;
    }
    user._longGold = engine::num::SaturatingAdd(user._longGold, total);
    user._convertItem = 1;
    c.Prepare();
  });
  // With a notice set, the conversion stands still until the handler calls resume.
  if (saleNotice) {
    saleNotice(resume);
  } else {
    resume();
  }
}

// ---- Step 5: every record repaired and completed

void UserDataConverter::Prepare() {
  engine::Time::SetTimeScale(kelvaris::Util::GetTimeScale());
  engine::render::Screen::SetSleepTimeout(engine::render::Screen::NeverSleep);
  // The order matters: PrepareBattle adds to the stone count that PrepareUser sets, and
  // PrepareSkills reads the preset index from the item record, which must exist by then.
  PrepareUser(serverUserData == nullptr);
  PrepareBattle();
  if (!userItemData) userItemData = std::make_shared<UserItemData>();
  PrepareRelics();
  PreparePets();
  PrepareSkills();
  HandOver();
  StartRoutine(SaveAtEndOfFrame());
}

void UserDataConverter::PrepareUser(bool fromDevice) {
  if (!userData) userData = std::make_shared<legacy::UserData>();
  legacy::UserData& user = *userData;
  if (user._hpSpdLevel == 0) user._hpSpdLevel = 1;
  // As with the gold, -1 marks an amount that has already moved to the new field.
  if (user._rebirthStone != -1) {
    user._rebirthStoneNew = user._rebirthStone;
    user._rebirthStone = -1;
  }
  // The three upgrade levels restart at 1 whatever the legacy record held, and HandOver takes
  // these fields.
  user._atkLevelNew = 1;
  user._hpLevelNew = 1;
  user._hpSpdLevelNew = 1;
  if (user._gold != -1) {
    user._longGold = user._gold;
    user._gold = -1;
  }
  if (!fromDevice) return;
  // The device kept these texts outside the record; each taken text is cleared there.
  auto take = [](std::string_view key, std::optional<std::string>& field) {
    std::string text = LocalPrefsEx::getString(key);
    // An empty text counts as absent, and the record then keeps its own value.
    if (text.empty()) return;
    field = std::move(text);
    LocalPrefsEx::setString(key, "");
  };
  take("INIT_TIME", user._initTime);
  take("SAVE_OFFLINE_TIME", user._saveOfflineTime);
  take("PVP_END_TIME", user._pvpEndTime);
}

void UserDataConverter::PrepareBattle() {
  if (battleData) {
    // Has to precede the resets below, since _sceondBestWave is exchanged for stones here and then
    // set to 0.
    const int64_t stones = MNData::ins ? MNData::ins->GetRebirthCnt(battleData->_sceondBestWave) : 0;
    userData->_rebirthStoneNew = engine::num::SaturatingAdd(userData->_rebirthStoneNew, stones);
  } else {
    battleData = std::make_shared<BattleData>();
  }
  // Stage progress starts over.
  battleData->_bestWave = 1;
  battleData->_sceondBestWave = 0;
  battleData->_wave = 0;
}

void UserDataConverter::PrepareRelics() {
  if (userRelicsData) DropEmptyEntries(userRelicsData->_myRelics);
  if (!userRelicsData || userRelicsData->_myRelics.empty()) {
    // Replacing the whole record also drops its preset lists, which would otherwise refer to
    // relics the new list does not share.
    userRelicsData = std::make_shared<UserRelicsData>();
    for (int32_t id = 1; id <= kNewRelicsCount; ++id) {
      userRelicsData->_myRelics.push_back(std::make_shared<RelicsData>(RelicsData{id, 0, 0}));
    }
  }
  auto& relics = userRelicsData->_myRelics;
  // A list of 33 or more is left as it is; one of 26 gets ids 27 to 33 appended.
  if (relics.size() > static_cast<std::size_t>(kRelicsCount - 1)) return;
  // Only the missing ones: relic n is entry n - 1, which a second entry of an id would break.
  for (int32_t id = kNewRelicsCount + 1; id <= kRelicsCount; ++id) {
    const bool has = std::any_of(relics.begin(), relics.end(), [id](const auto& r) { return r->_idx == id; });
    if (!has) relics.push_back(std::make_shared<RelicsData>(RelicsData{id, 0, 0}));
  }
}

void UserDataConverter::PreparePets() {
  if (!userPetData) userPetData = std::make_shared<UserPetData>();
  auto& pets = userPetData->_myPet;
  // The id is the list's size before the push plus 1, so a list of 20 gains pets 21, 22 and 23.
  while (pets.size() < static_cast<std::size_t>(kPetCount)) {
    pets.push_back(PetData{static_cast<int32_t>(pets.size()) + 1, 0, 0});
  }
}

void UserDataConverter::PrepareSkills() {
  if (userSkillData) DropEmptyEntries(userSkillData->_skillList);
  if (!userSkillData || userSkillData->_skillList.empty()) {
    userSkillData = std::make_shared<UserSkillData>();
    // A new list begins with type 0 at level 1 in slot 1; types 1 to 11 follow at level 0, not
    // owned yet.
    auto first = std::make_shared<SkillData>();
    first->_idx = 0;
    first->_lv = 1;
    first->_eqIdx = 1;
    userSkillData->_skillList.push_back(first);
    userSkillData->AddEqSlot(userItemData->_eqSlotIdx, first);
    for (int32_t type = 1; type < kFirstSkillCount; ++type) {
      auto entry = std::make_shared<SkillData>();
      entry->_idx = type;
      userSkillData->_skillList.push_back(entry);
    }
  }
  auto& skills = userSkillData->_skillList;
  auto append = [&skills](int32_t type) {
    auto entry = std::make_shared<SkillData>();
    entry->_idx = type;
    skills.push_back(std::move(entry));
  };
  // Exactly 12 entries are extended by types 12 to 15, whether the list was just built or loaded.
  // Any other length goes to FixSkillData unextended.
  if (skills.size() == static_cast<std::size_t>(kFirstSkillCount)) {
    for (int32_t type = kFirstSkillCount; type < kSkillCount; ++type) append(type);
  }
  MNData::FixSkillData(*userSkillData);
}

// ---- Step 6: into the store's saved forms

void UserDataConverter::HandOver() {
  MNData& store = *MNData::ins;
  const legacy::UserData& legacyUser = *userData;
  // Saved forms the store already has are written over field by field, so what is not assigned
  // below keeps its value.
  if (!store.oriUserData) store.oriUserData = store.CreateUserData();
  if (!store.oriUserTimeData) store.oriUserTimeData = std::make_shared<TimeData>();
  NewUserData& user = *store.oriUserData;
  TimeData& time = *store.oriUserTimeData;

  user.level = legacyUser._level;
  user.rebirthLv = legacyUser._rebirthLv;
  user.rebirthCnt = legacyUser._rebirthCnt;
  user.exp = legacyUser._exp;
  user.gold = legacyUser._longGold;
  user.enhanceScroll = legacyUser._enhanceScrollCnt;
  user.jewel = legacyUser._jewel;
  user.atkLevel = legacyUser._atkLevelNew;
  user.hpLevel = legacyUser._hpLevelNew;
  user.hpSpdLevel = legacyUser._hpSpdLevelNew;
  user.playTime = legacyUser._playTime;
  user.payCnt = legacyUser._payCnt;
  user.dayCnt = legacyUser._dayCnt;
  // PrepareUser left -1 in the old field, so the maximum picks the moved amount: 30 and -1 give
  // 30.
  user.rebirthStone = std::max<int64_t>(legacyUser._rebirthStoneNew, legacyUser._rebirthStone);
  user.wingEqIdx = legacyUser._wingEqIdx;
  user.petStone = legacyUser._petStoneCnt;
  user.thunderSkillBought = legacyUser._thunderSkillBuy == 1;
  user.pvpTicket = legacyUser._pvpTicket;
  user.eventToken = legacyUser._eventCurrency;
  user.pvpPoint = legacyUser._pvpPoint;
  user.pvpTotalPoint = legacyUser._pvpTotalPoint;
  user.totalDamage = legacyUser._totalDamage;
  user.eqHeroList = legacyUser._eqHeroList;
  user.eventType = legacyUser._eventType;
  user.questStep = legacyUser._questStep;
  user.questVal = legacyUser._questVal;
  time.initTime = legacyUser._initTime;
  time.pvpEndTime = legacyUser._pvpEndTime;
  time.eventEndTime = legacyUser._eventEndTime;
  time.saveOfflineTime = legacyUser._saveOfflineTime;
  time.goldDay = legacyUser._adsDay;
  time.jewelDay = legacyUser._jewelDay;

  auto nm = NetworkManager::Instance();
  user.legacyUid = nm ? nm->LegacyUID() : 0;
  user.nickName = legacyUser.nickname;
  if (user.nickName && !user.nickName->empty()) {
    std::string& name = *user.nickName;
    static constexpr std::string_view kGuest = "guest_";
    static constexpr std::string_view kNewUser = "NewUser";
    // guest_42 becomes NewUser42. The search resumes behind the inserted text, so it never looks
    // at its own replacement and must end.
    for (std::size_t at = name.find(kGuest); at != std::string::npos; at = name.find(kGuest, at + kNewUser.size())) {
      name.replace(at, kGuest.size(), kNewUser);
    }
  }
  // Cleared first because the store's record may already list heroes. Hero 0 is given to everyone,
  // and 1 to 8 follow where their purchase setting is 1.
  user.heroes.clear();
  user.heroes.push_back(0);
  for (int32_t hero = 1; hero <= 8; ++hero) {
    if (LocalPrefsEx::getInt("HERO_BUY_" + std::to_string(hero), 0) == 1) user.heroes.push_back(hero);
  }
  if (LocalPrefsEx::getInt("WING_8_BUY", 0) == 1) user.wings.push_back(8);
  user.adFree = LocalPrefsEx::getInt("AUTO", 0) == 1;
  // The legacy count alone would leave a player who never bought a slot with none.
  user.relicsSlotCount = std::max(kMinRelicsSlots, LocalPrefsEx::getInt("RELICS_EQ_MAX_CNT", 0));
  user.reStoneErrRw = true;
  // One reading of the clock serves both fields, so the two times are equal.
  const std::string now = NetworkManager::UtcNow().ToString();
  user.createdTime = now;
  user.migratedTime = now;
  user.isMigrated = true;

  // Ultra-enhancement of grades 0 to 2 is refunded in jewels.
  compEnData = std::make_shared<CompensationEnhanceData>();
  // The three lists run in step: entry n of bi is an item before the change, of ai the same item
  // after it, and of jc its jewels. They are created up front, so they are present but empty when
  // no item qualifies.
  compEnData->bi.emplace();
  compEnData->ai.emplace();
  compEnData->jc.emplace();
  int64_t refund = 0;
  for (auto* list : ItemLists(*userItemData)) {
    for (ItemData& item : *list) {
      const int32_t grade = item._itemGrade;
      if (item._ultraEnhanceGrade <= 0 || grade < 0 || grade > 2) continue;
      // A grade without an entry in jewelLegend keeps its enhancement and gets no refund, which
      // also stops a read past the end.
      if (static_cast<std::size_t>(grade) >= jewelLegend.size()) continue;
      ItemData before;
      // The copy must be taken before the grade is set to 0 below, or both lists would show the
      // same item.
      before.CopyData(item);
      compEnData->bi->push_back(std::move(before));
      // Three steps at 200 jewels give 600. The product is formed in 64 bits and then limited to
      // the range of jc, and refund adds the limited number so that the total agrees with the
      // list.
      const int64_t jewels = static_cast<int64_t>(item._ultraEnhanceGrade) * jewelLegend[grade];
      compEnData->jc->push_back(static_cast<int32_t>(std::clamp<int64_t>(jewels, 0, std::numeric_limits<int32_t>::max())));
      refund += compEnData->jc->back();
      item._ultraEnhanceGrade = 0;
      compEnData->ai->push_back(item);
    }
  }
  user.jewel = engine::num::SaturatingAdd(user.jewel, refund);

  store.oriBattleData = battleData;
  store.oriUserItemData = userItemData;
  store.oriUserRelicsData = userRelicsData;
  store.oriUserPetData = userPetData;
  store.oriUserSkillData = userSkillData;
  store.CompensatioEnhanceData = compEnData;
  // At once, not with the save at the end of the frame: a save before then (a timed retry, a pause)
  // would export the new player's working copies over the converted records.
  store.ImportSavedForms();
}

// ---- Step 7

engine::Routine UserDataConverter::SaveAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  // Cleared before any result goes out, so a callback that calls Convert again is not refused.
  running_ = false;
  // The result reaches the caller even when the intro scene is gone by the time the upload answers.
  auto done = [callback = finishCallback](bool ok) {
    // Set ahead of the callback, so the caller already finds the data marked as loaded. A failed
    // save leaves the mark as it was.
    if (ok) MNData::IsDataLoaded = true;
    if (callback) callback(ok);
  };
  MNData* store = MNData::ins.get();
  // The store was there at HandOver but may have gone during the wait; the caller then still hears
  // false.
  if (!store) {
    engine::Debug::LogError("UserDataConverter: the player-data store is gone before the save");
    done(false);
    co_return;
  }
  store->CompleteConvertData(std::move(done));
}
