/*
 * Builds an arena opponent each time the object is enabled. Points drawn around the player's
 * choose a tier row, and that row steers the stats, look, skills, relics, items, pets and wing,
 * which are written into the opponent's own dummyData. The steps depend on their order: old
 * equipment goes first, the points come before whatever reads the tier, the hero index before the
 * skills, and the skills before the relics. Stats are refilled at the end so that they include the
 * equipment. A step that lacks its data logs an error and falls back or is skipped.
 */
#include "battle/units/AIEntity.h"

#include <algorithm>
#include <memory>
#include <string>

#include "battle/units/HeroSkillRules.h"
#include "battle/units/PetEntity.h"
#include "data/player/MNDummyData.h"
#include "data/player/SSItemData.h"
#include "data/player/SSPetData.h"
#include "data/player/SSRelicsData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecPetMetaData.h"
#include "data/spec/SpecPvpMetaData.h"
#include "engine/core/Debug.h"
#include "engine/random/Random.h"
#include "flow/MNGame.h"

namespace {

// This tier is scaled from its own average because SetStats does not look for a tier above it;
// EquipWing also gives it the highest lower bound.
constexpr int32_t kTopTier = 12;
constexpr int32_t kPointSpread = 1000;
constexpr int32_t kSkillCount = 4;
// An upper limit on the relic rounds. Tier 12 asks for 30, so it does not come into play up to
// there.
constexpr int32_t kRelicRounds = 99;
constexpr int32_t kEquipmentSlots = 5;

engine::Random& Rng() { return engine::Random::Default(); }

// a..b with both ends.
int32_t Between(int32_t a, int32_t b) { return Rng().Range(a, b + 1); }

SpecDataManager* Spec() {
  SpecDataManager* spec = SpecDataManager::Instance().get();
  if (!spec) Debug::LogError("AIEntity: no spec store; the opponent stays as it is");
  return spec;
}

}  // namespace

// ---- Tables

std::vector<int32_t> AIEntity::CustomSkillSet::GetSkillsFromSkillSet(int32_t count) const {
  // Clamped to the size of the set, so asking for 4 out of 3 types gives 3 and a negative count
  // gives none.
  const auto n = static_cast<size_t>(std::clamp<int32_t>(count, 0, static_cast<int32_t>(skillTypes.size())));
  std::vector<eSkillType> left(skillTypes.begin(), skillTypes.end());
  std::vector<int32_t> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const auto at = static_cast<size_t>(Rng().Range(0, static_cast<int>(left.size())));
    out.push_back(static_cast<int32_t>(left[at]));
    // The drawn entry is removed, so no position of the set can be drawn twice.
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return out;
}

// Returns a view into the table, not a copy. A type without an entry gives an empty view, which
// leaves EquipRelics with the common relics only.
std::span<const int32_t> AIEntity::RelatedRelicsOf(eSkillType type) {
  for (const RelatedRelics& entry : relatedRelicsDic) {
    if (entry.type == type) return entry.relics;
  }
  return {};
}

// ---- Steps

MNData* AIEntity::GetData() const { return dummyData.get(); }

void AIEntity::Awake() {
  HeroEntity::Awake();
  _curState = eState::Freeze;
}

void AIEntity::OnEnable() {
  // These flags are set before the base enable runs, so the base already sees a frozen original
  // and not a clone.
  _isCopy = false;
  _curState = eState::Freeze;
  _autoSkill = true;
  HeroEntity::OnEnable();
  MNDummyData* dummy = dummyData.get();
  if (!dummy) {
    Debug::LogError("AIEntity: the template has no opponent data; the opponent is not built");
    return;
  }
  ClearEquipment();
  SetRank();
  SetStats();
  SetHeroIndex();
  SetSkillEquipment();
  EquipRelics();
  EquipItems();
  EquipPets();
  EquipWing();
  // Must follow all the equipping steps, or the refill would miss what they added.
  _stats.ResetData(*this);
  RefreshHpBar();
}

void AIEntity::OnDisable() {
  // The pets are objects of their own and would stay behind when the opponent is disabled.
  // References to pets already gone are skipped.
  for (const auto& ref : _petList) {
    if (PetEntity* pet = ref.get()) engine::Object::Destroy(pet->gameObject());
  }
  _petList.clear();
  HeroEntity::OnDisable();
}

// The same data is used again at the next enable, and EquipItems appends to its lists, so without
// this step old items would pile up. Skill slots count from 1, equipment types from 0.
void AIEntity::ClearEquipment() {
  MNDummyData& dummy = *dummyData;
  for (int32_t slot = 1; slot <= kSkillCount; ++slot) dummy.UnEqSkill(slot);
  if (auto* relics = dummy.GetUserRelicsDataList(dummy.GetUserEqSlotIdx())) relics->clear();
  dummy.GetPetEqList().clear();
  for (int32_t e = 0; e < kEquipmentSlots; ++e) dummy.GetItemTypeList(e).clear();
  dummy.SaveUserRelicsDataLocal();
  dummy.SaveUserPetDataLocal();
}

// ---- Tier rows

std::shared_ptr<const SpecPvpMetaData> AIEntity::OpponentTier() const {
  const SpecDataManager* spec = SpecDataManager::Instance().get();
  const MNDummyData* dummy = dummyData.get();
  auto row = spec && dummy ? spec->GetSpecMyPvpData(dummy->GetPvpPoint()) : nullptr;
  if (!row) Debug::LogError("AIEntity: no arena tier holds the opponent's points");
  return row;
}

std::shared_ptr<const SpecPvpMetaData> AIEntity::PlayerTier() const {
  const SpecDataManager* spec = SpecDataManager::Instance().get();
  auto row = spec ? spec->GetSpecMyPvpData() : nullptr;
  if (!row) Debug::LogError("AIEntity: no arena tier holds the player's points; tier 0 is used");
  return row;
}

int32_t AIEntity::PlayerTierId() const {
  auto row = PlayerTier();
  return row ? row->id : 0;
}

// Gives the index into the tables by rank. It is clamped to the size of probAtkBaseAI, so the item
// and pet tables indexed with it must be at least as long.
size_t AIEntity::RankOf(const SpecPvpMetaData& row) {
  const int32_t rank = std::clamp<int32_t>(row.rank, 0, static_cast<int32_t>(probAtkBaseAI.size()) - 1);
  if (rank != row.rank) {
    Debug::LogError("AIEntity: arena tier " + std::to_string(row.id) + " has rank " + std::to_string(row.rank) +
                    "; rank " + std::to_string(rank) + " is used");
  }
  return static_cast<size_t>(rank);
}

// ---- Build steps

void AIEntity::SetRank() {
  const MNData* player = MNData::ins.get();
  if (!player) Debug::LogError("AIEntity: no player data; the opponent's points are drawn around 0");
  // Widened to 64 bits before adding. The upper end of the draw is excluded, so the shift is -1000
  // to 999; a player with 300 points and a shift of -800 gives -500, which is stored as 0.
  const int64_t points = int64_t{player ? player->GetPvpPoint() : 0} + Rng().Range(-kPointSpread, kPointSpread);
  dummyData->SetPvpPoint(std::max<int64_t>(points, 0));
  auto row = OpponentTier();
  _pvpAiRankIdx = row ? row->id : 0;
}

void AIEntity::SetStats() {
  auto row = OpponentTier();
  SpecDataManager* spec = Spec();
  if (!row || !spec) return;
  // The relative distance above the tier's minimum: 2500 points in a tier starting at 2000 give
  // 0.25. A minimum of 0 leaves it at 0, which avoids the division and yields the tier's own
  // average.
  float a = 0;
  if (row->minPoint != 0) {
    a = (static_cast<float>(dummyData->GetPvpPoint()) - static_cast<float>(row->minPoint)) /
        static_cast<float>(row->minPoint);
  }
  const auto own = static_cast<float>(row->statsAvg);
  float s = 0;
  if (row->id == kTopTier) {
    s = (a + 1) * own;
  } else {
    auto next = spec->GetSpecPvpData(row->id + 1);
    if (!next) {
      Debug::LogError("AIEntity: arena tier " + std::to_string(row->id) + " has no next tier; its own stats are used");
    }
    const float nextAvg = next ? static_cast<float>(next->statsAvg) : own;
    // Blends the two averages: with 0.25, 100 here and 140 in the next tier, the result is 35 + 75
    // = 110. Without a next tier both sides are equal and the tier's own average comes out.
    s = a * nextAvg + (1 - a) * own;
  }
  dummyData->CorrectStats(s);
}

void AIEntity::SetHeroIndex() {
  int32_t index = 0;
  // One time in six the index is drawn evenly from 1 to 5, whatever the tier says. Otherwise the
  // row's weights decide, and without a row it stays 0.
  if (Rng().Range(0, 6) == 1) {
    index = Rng().Range(1, 6);
  } else if (auto row = OpponentTier()) {
    // The four other looks share what is left of 100: 40 and 20 leave 40, so each gets 10.
    // Fractions are cut, so a rest of 50 gives 12 each.
    const auto other =
        static_cast<int32_t>(static_cast<float>(100 - (row->probSkinDefault + row->probSkinHuman)) * 0.25f);
    const std::array<int32_t, 6> weights{row->probSkinDefault, other, other, row->probSkinHuman, other, other};
    index = dummyData->GetRandomSkinIndex(weights);
  }
  dummyData->SetHeroIdx(index);
  SetHeroSkeleton(index);
}

void AIEntity::SetSkillEquipment() {
  MNDummyData& dummy = *dummyData;
  const int32_t hero = dummy.GetHeroIdx();
  if (hero < 0 || static_cast<size_t>(hero) >= skillSets.size()) {
    Debug::LogError("AIEntity: hero index " + std::to_string(hero) + " has no skill set; no skills equipped");
    return;
  }
  const std::vector<int32_t> skills = skillSets[static_cast<size_t>(hero)].GetSkillsFromSkillSet(kSkillCount);
  for (size_t i = 0; i < skills.size(); ++i) {
    dummy.EqSkill(static_cast<eSkillType>(skills[i]), static_cast<int32_t>(i) + 1);
  }
  RefreshAutoSkill();
  // The opponent's store tells no hero; the stage hero's reservation starts over as the player's would.
  if (HeroEntity* stageHero = MNGame::StageHero()) stageHero->SkillEquipped();
}

void AIEntity::EquipRelics() {
  MNDummyData& dummy = *dummyData;
  const MNData* player = MNData::ins.get();
  if (!player) {
    Debug::LogError("AIEntity: no player data; the opponent takes no relics");
    return;
  }
  const auto owned = static_cast<int32_t>(player->GetEquipableRelics().size());
  const int32_t k = PlayerTierId();
  // Tier 0 asks for 2 relics and tier 8 for 10, then the count jumps to 24 at tier 9. The loop
  // also stops at the number the player owns.
  const int32_t n = k <= 8 ? k + 2 : 2 * k + 6;
  const MNData::RelicsPtr best = player->GetHighestValueRelics();
  const int32_t r = HeroSkillRules::Roll(Rng());
  auto row = OpponentTier();
  if (n <= 0 || owned <= 0 || !best || !row) return;
  const bool atkBased = r <= probAtkBaseAI[RankOf(*row)];

  // The skill types of the equipped skills, in list order.
  std::vector<eSkillType> skills;
  for (const auto& entry : dummy.GetUserEqSkillList()) {
    if (entry) skills.push_back(static_cast<eSkillType>(entry->skillType));
  }
  for (int32_t j = 0; j < n && j < owned && j < kRelicRounds; ++j) {
    std::vector<int32_t> candidates;
    if (atkBased) {
      candidates.assign(atkBaseRelics.begin(), atkBaseRelics.end());
    } else if (!skills.empty()) {
      // Rounds take turns over the skills: with four skills, the fifth round returns to the first.
      std::span<const int32_t> related = RelatedRelicsOf(skills[static_cast<size_t>(j) % skills.size()]);
      candidates.assign(related.begin(), related.end());
    }
    candidates.insert(candidates.end(), commonRelics.begin(), commonRelics.end());
    for (int32_t id : candidates) {
      // Equips the first candidate not worn yet, so the special relics go before the common ones.
      // The break ends the round even when that relic has no record, so a round can pass without
      // adding one.
      if (dummy.IsRelicsEq(id)) continue;
      if (MNData::RelicsPtr relic = dummy.GetRelicsData(id)) {
        relic->lv = best->lv;
        dummy.EqRelics(relic);
      }
      break;
    }
  }
  dummy.SaveUserRelicsDataLocal();
}

void AIEntity::EquipItems() {
  MNDummyData& dummy = *dummyData;
  auto row = OpponentTier();
  if (!row) return;
  const size_t rank = RankOf(*row);
  const int32_t preset = dummy.GetUserEqSlotIdx();
  for (int32_t e = 0; e < kEquipmentSlots; ++e) {
    auto item = std::make_shared<SSItemData>();
    item->lv = row->minItemLevel;
    item->type = e;
    // Each type has a block of four indices: type 2 draws from 8 to 11.
    item->idx = 4 * e + Rng().Range(0, 4);
    item->grade = Between(minItemGrade[rank], maxItemGrade[rank]);
    dummy.GetItemTypeList(e).push_back(item);
    item->SetEq(preset, 1);
  }
  const engine::RoutineHandle init = StartRoutine(dummy.MyItemDataInit());
  // If the routine has already finished, the refill at the end of OnEnable covers the items. If it
  // still runs, that refill comes too early and a second one has to wait for it.
  if (init.Running()) StartRoutine(RefillAfter(init));
}

engine::Routine AIEntity::RefillAfter(engine::RoutineHandle itemInit) {
  co_await itemInit;
  _stats.ResetData(*this);
  RefreshHpBar();
}

void AIEntity::EquipPets() {
  MNDummyData& dummy = *dummyData;
  const MNData* player = MNData::ins.get();
  SpecDataManager* spec = Spec();
  auto row = OpponentTier();
  if (!spec || !row) return;

  int32_t level = 1;
  if (player) {
    MNData::PetPtr best;
    for (const MNData::PetPtr& pet : player->GetEquipablePetList()) {
      if (!pet) continue;
      if (!best || pet->lv > best->lv || (pet->lv == best->lv && pet->GetGrade() > best->GetGrade())) best = pet;
    }
    if (best) level = best->lv;
  }

  const size_t rank = RankOf(*row);
  std::vector<int32_t> candidates;
  for (const auto& pet : spec->Pet()) {
    if (pet && pet->grade >= minPetGrade[rank] && pet->grade <= maxPetGrade[rank]) candidates.push_back(pet->id);
  }
  const int32_t count = Between(minPetCount[rank], maxPetCount[rank]);
  // Only a pet that was equipped counts, so one without a record is replaced by another draw. Each
  // pass removes a candidate, so the loop ends even if none has a record.
  for (int32_t equipped = 0; equipped < count && !candidates.empty();) {
    const auto at = static_cast<size_t>(Rng().Range(0, static_cast<int>(candidates.size())));
    const int32_t id = candidates[at];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    MNData::PetPtr pet = dummy.GetPetData(id);
    if (!pet) {
      Debug::LogError("AIEntity: the opponent has no record of pet " + std::to_string(id));
      continue;
    }
    pet->lv = level;
    dummy.EqPet(id);
    ++equipped;
  }
  dummy.SaveUserPetDataLocal();
}

void AIEntity::EquipWing() {
  MNDummyData& dummy = *dummyData;
  const MNData* player = MNData::ins.get();
  const int32_t k = PlayerTierId();
  dummy.SetRebirthLevel(k <= 5 ? 3 * k : (player ? player->GetRebirthLv() : 0));
  // The upper bound is excluded from the draw: tier 3 gives 0 to 3, tier 9 gives 6 to 8 and tier
  // 12 gives 7 or 8.
  const int32_t lo = k == kTopTier ? 7 : (k >= 9 && k <= 11 ? 6 : 0);
  const int32_t hi = k <= 5 ? k + 1 : 9;
  dummy.SetEqWing(Rng().Range(lo, hi));
  RefreshWing();
}
