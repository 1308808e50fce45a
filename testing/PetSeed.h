#pragma once
// A pet collection for screen tests: every pet of the sample tables (1..23), at level 0 unless listed.
//
//   LobbyFixture lobby({.player = {.pets = testing::AllPets({{1, 3}, {15, 1}})}});
#include <cstdint>
#include <utility>
#include <vector>

#include "data/player/PetData.h"

namespace kelvaris::testing {

inline constexpr int32_t kSamplePets = 23;

inline std::vector<PetData> AllPets(std::initializer_list<std::pair<int32_t, int32_t>> levels = {}) {
  std::vector<PetData> pets;
  for (int32_t id = 1; id <= kSamplePets; ++id) pets.push_back(PetData{id, 0, 0});
  for (const auto& [id, lv] : levels) pets[static_cast<size_t>(id - 1)]._lv = lv;
  return pets;
}

}  // namespace kelvaris::testing
