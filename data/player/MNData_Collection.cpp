// Relics, pets, heroes and wings, and the opponent store's relic refresh.
#include "data/player/MNData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/HeroEntity.h"
#include "data/player/EntryLists.h"
#include "data/player/SSPetData.h"
#include "data/player/SSRelicsData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "flow/MNGame.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNRes.h"
#include "screens/CvsInven.h"

namespace {

// GetWingAtkValue asks whether this wing is owned, not whether it is worn, so wearing another wing
// keeps the bonus.
constexpr int32_t kWingPack = 8;
constexpr int64_t kWingPackAttack = 2000;
// The grade draw never answers these two.
constexpr int32_t kGradeDrawExcluded[] = {21, 22};

// The pet entry of a row drawn by rarity among the visible rows (of one grade, without 21 and 22).
MNData::PetPtr DrawPet(const MNData& data, std::optional<int32_t> grade) {
  // The rows come from the spec store and the answer from the player's entries, so a draw needs
  // both. Callers have to expect null: no spec store, no usable ticket, or a drawn row without an
  // entry.
  auto spec = SpecDataManager::Instance();
  if (!spec) {
    Debug::LogError("GetRandomPetData: no spec store; no pet drawn");
    return nullptr;
  }
  // Each row holds `rarity` consecutive tickets (none at 0 or below); a uniform ticket index names
  // the row, as a repeated-row ticket list would, without building it.
  struct Span {
    int32_t id;
    // First ticket past this row's share. Rarities 50, 30 and 20 give ends 50, 80 and 100, so
    // ticket 79 falls to the second row and ticket 80 to the third.
    int64_t end;
  };
  std::vector<Span> spans;
  // Kept in 64 bits so that adding up 32-bit rarities cannot wrap before the limit check below
  // sees the sum.
  int64_t tickets = 0;
  for (const auto& row : spec->Pet()) {
    // Dropping rarities of 0 or below keeps the ends strictly rising, which the search by first
    // larger end depends on.
    if (!row->visible || row->rarity <= 0) continue;
    if (grade) {
      if (row->grade != *grade) continue;
      // This test sits inside the grade branch, so a draw without a grade can still answer 21 and
      // 22.
      if (std::find(std::begin(kGradeDrawExcluded), std::end(kGradeDrawExcluded), row->id) !=
          std::end(kGradeDrawExcluded)) {
        continue;
      }
    }
    tickets += row->rarity;
    spans.push_back({row->id, tickets});
  }
  const std::string where = grade ? " in grade " + std::to_string(*grade) : std::string();
  // With no tickets there is no row to name, and a sum above the 32-bit maximum would not survive
  // the cast to int in the Range call.
  if (tickets == 0 || tickets > std::numeric_limits<int32_t>::max()) {
    Debug::LogError("GetRandomPetData: " + std::to_string(tickets) + " tickets" + where + "; no pet drawn");
    return nullptr;
  }
  const int64_t ticket = engine::Random::Default().Range(0, static_cast<int>(tickets));
  // The last end equals the ticket total and Range leaves its upper bound out, so a span is found
  // for each ticket and `hit` can be used without comparing it to end().
  const auto hit = std::find_if(spans.begin(), spans.end(), [ticket](const Span& s) { return ticket < s.end; });
  MNData::PetPtr entry = data.GetPetData(hit->id);
  if (!entry) Debug::LogError("GetRandomPetData: drew pet " + std::to_string(hit->id) + ", which has no entry");
  return entry;
}

}  // namespace

// ---- Relics

MNData::RelicsPtr MNData::AddRelicsCnt(int32_t idx, int32_t cnt) {
  RelicsPtr entry = relicsData.GetRelicsData(idx);
  if (!entry) {
    Debug::LogError("AddRelicsCnt: no relic " + std::to_string(idx) + "; " + std::to_string(cnt) +
                    " copies not added");
    return nullptr;
  }
  // Copies go in through the entry itself, which turns them into levels and keeps the rest as its
  // count; no level is worked out here.
  entry->AddCnt(cnt);
  // The notice is set after the entry has been found, so an unknown relic leaves it as it was.
  LocalPrefsEx::setInt("RELICS_NOTI", 1);
  // The inventory screen may not exist. The copies and the notice are stored by then, so the
  // refresh is display work alone.
  if (CvsInven* menu = CvsInven::ins.get()) {
    menu->RefreshRelics();
    menu->RefreshNoti();
  }
  return entry;
}

// Each entry has the same chance: grade, level and copies held play no part, and a relic at level
// 0 can be drawn. The empty list is caught first because Range would have no index to give.
MNData::RelicsPtr MNData::GetRandomRelicsData() const {
  if (relicsData.relics.empty()) {
    Debug::LogError("GetRandomRelicsData: the relic list is empty; no relic drawn");
    return nullptr;
  }
  const int index = engine::Random::Default().Range(0, static_cast<int>(relicsData.relics.size()));
  return relicsData.relics[static_cast<size_t>(index)];
}

// Draws an entry, books one copy through AddRelicsCnt, which also refreshes the menu, then asks
// the menu to show the relic at a random spot within 2 units of the origin on x and y. Without a
// menu the two position numbers are not drawn, so the random sequence moves on by one draw instead
// of three.
MNData::RelicsPtr MNData::CreateRandomRelics() {
  RelicsPtr relics = GetRandomRelicsData();
  if (!relics) return nullptr;
  AddRelicsCnt(relics->idx, 1);
  if (CvsInven* menu = CvsInven::ins.get()) {
    engine::Random& random = engine::Random::Default();
    const float x = random.Range(-2.0f, 2.0f);
    const float y = random.Range(-2.0f, 2.0f);
    menu->CreateRelics(engine::Vector3(x, y, 0.0f), relics);
  }
  return relics;
}

// Hands out the preset's own list, so changes through the pointer change the store. Null means the
// preset has no list, which callers must check.
SSUserRelicsData::List* MNData::GetUserRelicsDataList(int32_t eqIdx) { return relicsData.GetEqRelicsDataList(eqIdx); }

void MNData::EqRelics(const RelicsPtr& relics) {
  if (!relics) {
    Debug::LogError("EqRelics: no relic given");
    return;
  }
  SSUserRelicsData::List* list = GetUserRelicsDataList(GetUserEqSlotIdx());
  if (!list) {
    Debug::LogError("EqRelics: preset " + std::to_string(GetUserEqSlotIdx()) + " has no relic list");
    return;
  }
  const int32_t id = relics->idx;
  // Relics are matched by idx, not by pointer, and null entries are stepped over. A relic already
  // in the list keeps its place, and the opponent refresh is skipped because nothing changed.
  if (std::any_of(list->begin(), list->end(), [id](const RelicsPtr& e) { return e && e->idx == id; })) return;
  list->push_back(relics);
  RefreshOpponentRelics();
}

// The player's lookup follows at the relic record's save; an opponent's store is never saved, so its
// lookup (and with it the relic effects in battle) follows each change at once.
void MNData::RefreshOpponentRelics() {
  if (!IsPlayerStore()) relicsData.RefreshData(GetUserEqSlotIdx());
}

// Erasing closes the gap, so the remaining relics keep their order. A null relic or a preset
// without a list is ignored silently, unlike in EqRelics.
void MNData::UnEqRelics(const RelicsPtr& relics) {
  SSUserRelicsData::List* list = GetUserRelicsDataList(GetUserEqSlotIdx());
  if (!relics || !list) return;
  const int32_t id = relics->idx;
  auto it = std::find_if(list->begin(), list->end(), [id](const RelicsPtr& e) { return e && e->idx == id; });
  if (it != list->end()) list->erase(it);
  RefreshOpponentRelics();
}

// Reads the equip list itself rather than the lookup built by RefreshData, so an equip or unequip
// shows here at once.
bool MNData::IsRelicsEq(int32_t index) const {
  const SSUserRelicsData::List* list = relicsData.GetEqRelicsDataList(GetUserEqSlotIdx());
  return list && std::any_of(list->begin(), list->end(), [index](const RelicsPtr& e) { return e && e->idx == index; });
}

bool MNData::IsRelicsEq(const RelicsPtr& relics) const { return relics && IsRelicsEq(relics->idx); }

std::vector<MNData::RelicsPtr> MNData::GetEquipableRelics() const {
  std::vector<RelicsPtr> owned;
  for (const RelicsPtr& entry : relicsData.relics) {
    // A level above 0 is what counts as owned; copies held at level 0 are not enough.
    if (entry && entry->lv > 0) owned.push_back(entry);
  }
  return owned;
}

// ---- Pets

MNData::PetPtr MNData::GetPetData(int32_t idx) const {
  for (const PetPtr& entry : petData.pets) {
    if (entry && entry->idx == idx) return entry;
  }
  return nullptr;
}

void MNData::LevelUpPet(int32_t petIdx, int32_t levelUpCnt) {
  PetPtr entry = GetPetData(petIdx);
  if (!entry) return;
  // A count of 0 means one level up, while another value replaces the level instead of adding to
  // it: at level 2, 0 gives 3 and 7 gives 7.
  entry->lv = levelUpCnt == 0 ? entry->lv + 1 : levelUpCnt;
}

bool MNData::IsAllHavePet() const {
  // Level 0 marks a pet not yet owned. Null entries are passed over, and an empty list answers
  // true.
  return std::none_of(petData.pets.begin(), petData.pets.end(), [](const PetPtr& e) { return e && e->lv == 0; });
}

MNData::PetPtr MNData::GetRandomPetData() const { return DrawPet(*this, std::nullopt); }

MNData::PetPtr MNData::GetRandomPetData(int32_t grade) const { return DrawPet(*this, grade); }

// False tells the caller that the pet was already in the active preset's list; its place there
// does not change.
bool MNData::EqPet(int32_t petIdx) {
  std::vector<int32_t>& list = GetPetEqList();
  if (std::find(list.begin(), list.end(), petIdx) != list.end()) return false;
  petData.AddPetEqIdxList(petIdx, GetUserEqSlotIdx());
  return true;
}

void MNData::UnEqPet(int32_t petIdx) {
  std::vector<int32_t>& list = GetPetEqList();
  if (std::find(list.begin(), list.end(), petIdx) != list.end()) petData.RemovePetEqIdxList(petIdx, GetUserEqSlotIdx());
}

// Returns the live list of the active preset, not a copy. A preset without a list gets the shared
// NoList stand-by, so callers can search the result without a null check.
std::vector<int32_t>& MNData::GetPetEqList() {
  std::vector<int32_t>* list = petData.GetPetEqIdxList(GetUserEqSlotIdx());
  return list ? *list : kelvaris::records::NoList<std::vector<int32_t>>();
}

std::vector<MNData::PetPtr> MNData::GetEquipablePetList() const {
  std::vector<PetPtr> owned;
  for (const PetPtr& entry : petData.pets) {
    if (entry && entry->lv > 0) owned.push_back(entry);
  }
  return owned;
}

// ---- Heroes

void MNData::SetHeroIdx(int32_t heroIdx) {
  // Refusals run in a fixed order: a dead stage hero gives a message, then a hero not owned is
  // ignored silently. With no stage hero the choice is still stored and just the skeleton change
  // is skipped.
  HeroEntity* hero = MNGame::StageHero();
  if (hero && hero->IsDeath()) {
    LanguageManager* lang = LanguageManager::Instance().get();
    MNRes::ShowSimpleAleart(lang ? lang->GetText("local_251") : std::string());
    return;
  }
  if (!HasHero(heroIdx)) return;
  std::vector<int32_t>& heroes = userData.GetEqHeroList();
  const int32_t preset = GetUserEqSlotIdx();
  // The negative test must come first, since casting a negative preset to size_t would turn it
  // into a huge index.
  if (preset < 0 || static_cast<size_t>(preset) >= heroes.size()) {
    Debug::LogError("SetHeroIdx: preset " + std::to_string(preset) + " has no hero entry");
    return;
  }
  heroes[static_cast<size_t>(preset)] = heroIdx;
  if (hero) hero->SetHeroSkeleton(heroIdx);
}

// Heroes 1, 2 and 4 map to colours 1, 2 and 3; the rest, hero 3 among them, answer -1.
int32_t MNData::GetHeroColor() {
  switch (GetHeroIdx()) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    default: return -1;
  }
}

// ---- Wings

void MNData::AddWing(int32_t idx) {
  if (!HasWing(idx)) userData.wings.push_back(idx);
}

bool MNData::HasWing(int32_t idx) const {
  return std::find(userData.wings.begin(), userData.wings.end(), idx) != userData.wings.end();
}

void MNData::SetEqWing(int32_t idx) {
  if (!HasWing(idx)) return;
  // Stored before the refresh, because RefreshWing takes no number and has to find the new wing in
  // the store.
  userData.wingEqIdx = idx;
  if (HeroEntity* hero = MNGame::StageHero()) hero->RefreshWing();
}

// Reads the store held in MNData::ins, whichever store it is called on, and answers 0 while there
// is none.
int64_t MNData::GetWingAtkValue() const { return MNData::ins && MNData::ins->HasWing(kWingPack) ? kWingPackAttack : 0; }
