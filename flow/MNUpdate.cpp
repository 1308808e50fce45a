#include "flow/MNUpdate.h"

#include "battle/units/Entity.h"
#include "engine/core/Debug.h"

namespace {

// Room for the largest monster group (62) with the heroes, pets and unit-like effects beside it.
constexpr size_t kListCapacity = 128;

}  // namespace

MNUpdate::MNUpdate() : listed_(kListCapacity * 2) { _listEntity.reserve(kListCapacity); }

void MNUpdate::Awake() { ins = this; }

void MNUpdate::PushEntity(Entity* entity) {
  if (!entity) {
    Debug::LogError("MNUpdate: PushEntity without a unit");
    return;
  }
  if (!listed_.Insert(entity->GetInstanceID())) return;
  _listEntity.push_back({engine::Ref<Entity>(entity), entity->GetInstanceID()});
}

void MNUpdate::PopEntity(Entity* entity) {
  if (!entity || !listed_.Erase(entity->GetInstanceID())) return;
  const int id = entity->GetInstanceID();
  for (size_t i = 0; i < _listEntity.size(); ++i) {
    if (_listEntity[i].id == id) {
      _listEntity.erase(_listEntity.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

bool MNUpdate::IsListed(const Entity* entity) const {
  return entity && listed_.Contains(entity->GetInstanceID());
}

Entity* MNUpdate::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return _listEntity[static_cast<size_t>(index)].entity.get();
}

void MNUpdate::RemoveAt(size_t index) {
  listed_.Erase(_listEntity[index].id);
  _listEntity.erase(_listEntity.begin() + static_cast<std::ptrdiff_t>(index));
}

void MNUpdate::Update() {
  // No iterator or reference into the list survives a step: a step may push or pop units.
  for (size_t i = 0; i < _listEntity.size();) {
    Entity* entity = _listEntity[i].entity.get();
    if (!entity) {
      // A unit destroyed without its disable step; it leaves without costing the next unit its step.
      Debug::LogWarning("MNUpdate: a destroyed unit was still listed; removed");
      RemoveAt(i);
      continue;
    }
    entity->UpdateEntity();
    ++i;
  }
}
