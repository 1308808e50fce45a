// The hero's companions: which pet each shows, where they stand.
#include <vector>

#include "battle/units/HeroEntity.h"
#include "battle/units/PetEntity.h"
#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecPetMetaData.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/random/Random.h"

namespace {

// Ties the hero's companions to the equipped pets and moves them around the hero. The order of
// _petList, filled by AddPetEntity, links the steps: entry i shows the equipped pet at place i,
// and one left behind returns into a square that widens with i. Binding and scattering pass over
// an empty entry, while the return ends at the first one.
constexpr float kScatter = 1.3f;
constexpr float kTooFar = 6.0f;

}  // namespace

void HeroEntity::RefreshPetSetting() {
  MNData* data = GetData();
  SpecDataManager* spec = SpecDataManager::Instance().get();
  const std::vector<int32_t>* equipped = data ? &data->GetPetEqList() : nullptr;
  for (size_t i = 0; i < _petList.size(); ++i) {
    PetEntity* pet = _petList[i].get();
    if (!pet) continue;
    std::shared_ptr<const SpecPetMetaData> row;
    // A pet id without a row hides its companion like an empty place.
    if (equipped && spec && i < equipped->size()) row = spec->GetSpecPetData((*equipped)[i]);
    pet->RefreshPet(std::move(row), this);
  }
}

// Adding only extends the list; the companion gets its pet at the next RefreshPetSetting.
// Returning the hero lets calls be chained.
HeroEntity* HeroEntity::AddPetEntity(PetEntity* pet) {
  _petList.emplace_back(pet);
  return this;
}

void HeroEntity::ResetPetPosition(engine::Vector3 offset) {
  const engine::Vector3 at = GetPosition();
  for (const auto& ref : _petList) {
    PetEntity* pet = ref.get();
    if (!pet) continue;
    const engine::Vector2 p = engine::Random::Default().InsideUnitCircle();
    pet->transform()->SetPosition(at + engine::Vector3(p.x * kScatter, p.y * kScatter, 0) + offset);
  }
}

void HeroEntity::RefreshPetPos() {
  if (_isCopy) return;
  const engine::Vector3 at = GetPosition();
  engine::Random& random = engine::Random::Default();
  for (size_t i = 0; i < _petList.size(); ++i) {
    PetEntity* pet = _petList[i].get();
    if (!pet) break;
    engine::Transform* ts = pet->transform();
    const engine::Vector3 pos = ts->position();
    // Depth is left out of the distance, and a companion at exactly 6 stays where it is.
    if (engine::Vector2::Distance({pos.x, pos.y}, {at.x, at.y}) <= kTooFar) continue;
    // Farther companions come back farther out, so they do not land on each other.
    const int n = static_cast<int>(i);
    // Range leaves out its upper end, so entry 0 draws -1 or 0 and entry 1 draws -2 to 1, in whole
    // steps.
    const int a = random.Range(-(n + 1), n + 1);
    const int b = random.Range(-(n + 1), n + 1);
    ts->SetPosition(engine::Vector3(at.x + static_cast<float>(a), at.y + static_cast<float>(b), 0));
  }
}
