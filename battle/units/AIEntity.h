#pragma once
// The arena opponent: a hero that plays from its own generated data model instead of the player's. Every
// enable draws it anew near the player's arena points: stat levels of its tier, a hero and skin, four
// skills of that hero's set, relics, five items, pets and a wing. It starts frozen with auto skill on, so
// the auto-skill loop casts for it once the match releases it; it reports nothing to the HUD and destroys
// its companions when it is disabled.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "battle/units/HeroEntity.h"
#include "data/spec/eSkillType.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class MNDummyData;
struct SpecPvpMetaData;

class AIEntity : public HeroEntity {
 public:
  struct CustomSkillSet {
    std::string_view name;
    std::span<const eSkillType> skillTypes;
    // min(count, size) distinct types of the set (none for a negative count), in random order.
    std::vector<int32_t> GetSkillsFromSkillSet(int32_t count) const;
  };
  struct RelatedRelics {
    eSkillType type;
    std::span<const int32_t> relics;
  };

 private:
  // clang-format off
  using T = eSkillType;
  static constexpr T kAssassin[] = {T::AssassinBackStun, T::AssassinBlow, T::AssassinKnifeBlades,
                                    T::AssassinProjectile, T::AssassinSpear};
  static constexpr T kFire[] = {T::FireBall, T::FireBoom, T::FireDash, T::FireMeteor, T::FireOrb, T::FireTornado};
  static constexpr T kHuman[] = {T::AssassinBackStun, T::AssassinBlow, T::AssassinKnifeBlades,
                                 T::AssassinProjectile, T::AssassinSpear, T::FireBall,
                                 T::FireBoom, T::FireDash, T::FireMeteor,
                                 T::FireOrb, T::FireTornado};
  static constexpr T kThunder[] = {T::ThunderBackAttack, T::ThunderChainBall, T::ThunderRun, T::ThunderStroke};
  static constexpr T kAndroid[] = {T::AssassinBackStun,  T::AssassinBlow,      T::AssassinKnifeBlades,
                                   T::AssassinProjectile, T::AssassinSpear,    T::FireBall,
                                   T::FireBoom,          T::FireDash,          T::FireMeteor,
                                   T::FireOrb,           T::FireTornado,       T::ThunderBackAttack,
                                   T::ThunderChainBall,  T::ThunderRun,        T::ThunderStroke};
  static constexpr int32_t kR0[] = {1, 15}, kR1[] = {2, 15}, kR2[] = {3, 23, 15}, kR3[] = {4, 15},
                           kR4[] = {5, 15}, kR5[] = {6, 24, 15}, kR6[] = {7, 16}, kR7[] = {8, 16},
                           kR8[] = {9, 25, 16}, kR9[] = {10, 16}, kR10[] = {11, 16}, kR11[] = {12, 26, 16},
                           kR12[] = {30, 27}, kR13[] = {31, 27}, kR14[] = {32, 27}, kR15[] = {33, 27};
  // clang-format on

 public:
  // Skill set per hero index.
  static constexpr std::array<CustomSkillSet, 11> skillSets{{{"Default", kAssassin},
                                                             {"Assasin", kAssassin},
                                                             {"Fire", kFire},
                                                             {"Human", kHuman},
                                                             {"Thunder", kThunder},
                                                             {"Android", kAndroid},
                                                             {"Test", kAssassin},
                                                             {"Master1", {}},
                                                             {"Master2", {}},
                                                             {"Master3", {}},
                                                             {"Master4", {}}}};
  // Relic ids that go with each skill.
  static constexpr std::array<RelatedRelics, 18> relatedRelicsDic{{
      {T::AssassinBackStun, kR0},
      {T::AssassinKnifeBlades, kR1},
      {T::AssassinSpear, kR2},
      {T::AssassinProjectile, kR3},
      {T::AssassinCopy, kR4},
      {T::AssassinBlow, kR5},
      {T::FireBall, kR6},
      {T::FireMeteor, kR7},
      {T::FireOrb, kR8},
      {T::FireDash, kR9},
      {T::FireTornado, kR10},
      {T::FireBoom, kR11},
      {T::ThunderBackAttack, kR12},
      {T::ThunderStroke, kR13},
      {T::ThunderChainBall, kR14},
      {T::ThunderRun, kR15},
      {T::PassiveAdditionalDamageToBoss, {}},
      {T::PassiveDoubleCasting, {}},
  }};
  // Per tier rank 0..4.
  static constexpr std::array<int32_t, 5> probAtkBaseAI{0, 0, 10, 10, 10};  // percent
  static constexpr std::array<int32_t, 5> minPetCount{0, 1, 1, 2, 3};
  static constexpr std::array<int32_t, 5> maxPetCount{1, 1, 3, 3, 3};
  static constexpr std::array<int32_t, 5> minPetGrade{1, 1, 2, 3, 3};
  static constexpr std::array<int32_t, 5> maxPetGrade{2, 3, 4, 4, 4};
  static constexpr std::array<int32_t, 5> minItemGrade{1, 1, 3, 4, 4};
  static constexpr std::array<int32_t, 5> maxItemGrade{2, 3, 4, 4, 4};
  // Relic ids of an attack-based opponent, and those every opponent may take.
  static constexpr std::array<int32_t, 7> atkBaseRelics{18, 19, 20, 21, 22, 28, 29};
  static constexpr std::array<int32_t, 2> commonRelics{13, 14};

  // The relic ids of the skill type; none for a type without an entry.
  static std::span<const int32_t> RelatedRelicsOf(eSkillType type);

  // The opponent's data model; the template provides it (a sibling component of the same object).
  engine::Ref<MNDummyData> dummyData;

  MNData* GetData() const override;
  void UpdateSkillStateUI() override {}

  // ---- The build steps, in the order the enable step runs them
  // What an earlier enable equipped goes (skills, relics, pets, items), so that each enable builds anew.
  void ClearEquipment();
  // Points near the player's (never below 0) and the rank icon of their tier.
  void SetRank();
  // The stat levels of the tier, blended toward the next tier by the points above its floor.
  void SetStats();
  // A hero index by the tier's skin weights (or any of 1..5 one time in six) and its look.
  void SetHeroIndex();
  // Four skills of the hero's set into slots 1..4.
  void SetSkillEquipment();
  // Relics at the level of the player's best one: attack-based or those of the equipped skills.
  void EquipRelics();
  // One item of the tier's level and grades per equipment slot, then their stats.
  void EquipItems();
  // The tier's count of pets of its grades, at the level of the player's best pet.
  void EquipPets();
  // Rebirth level and wing by the player's tier.
  void EquipWing();

  // Companions the opponent has so far; the spawner spaces a new one by it.
  int32_t GetPetCount() const { return static_cast<int32_t>(_petList.size()); }

 protected:
  // The hero's creation step, then frozen.
  void Awake() override;
  // Builds the opponent afresh.
  void OnEnable() override;
  // Destroys the companions, then the unit's disable step.
  void OnDisable() override;

 private:
  // The tier row of the opponent's points, and of the player's (null, logged, when none holds them).
  std::shared_ptr<const SpecPvpMetaData> OpponentTier() const;
  std::shared_ptr<const SpecPvpMetaData> PlayerTier() const;
  // The tier row's rank, held to 0..4 (logged when outside).
  static size_t RankOf(const SpecPvpMetaData& row);
  // The player's tier id; 0 when no tier holds the player's points.
  int32_t PlayerTierId() const;
  // HP refilled once the item stats are in, when their set-up had to wait.
  engine::Routine RefillAfter(engine::RoutineHandle itemInit);
};
