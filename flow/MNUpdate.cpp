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

// ---- IdSet

MNUpdate::IdSet::IdSet(size_t capacity) {
  size_t size = 16;
  while (size < capacity) size *= 2;
  slots_.assign(size, kEmpty);
}

size_t MNUpdate::IdSet::Home(int id) const {
  // Fibonacci hashing spreads the consecutive instance ids over the table.
  const uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
}

bool MNUpdate::IdSet::Contains(int id) const {
  if (id == kEmpty) return false;
  const size_t mask = slots_.size() - 1;
  for (size_t i = Home(id);; i = (i + 1) & mask) {
    if (slots_[i] == id) return true;
    if (slots_[i] == kEmpty) return false;
  }
}

bool MNUpdate::IdSet::Insert(int id) {
  if (id == kEmpty) return false;
  if ((count_ + 1) * 2 > slots_.size()) Grow();
  const size_t mask = slots_.size() - 1;
  size_t i = Home(id);
  for (; slots_[i] != kEmpty; i = (i + 1) & mask) {
    if (slots_[i] == id) return false;
  }
  slots_[i] = id;
  ++count_;
  return true;
}

bool MNUpdate::IdSet::Erase(int id) {
  if (id == kEmpty) return false;
  const size_t mask = slots_.size() - 1;
  size_t hole = Home(id);
  while (slots_[hole] != id) {
    if (slots_[hole] == kEmpty) return false;
    hole = (hole + 1) & mask;
  }
  // Shift later members of the probe run back into the hole so lookups never stop early.
  for (size_t next = (hole + 1) & mask; slots_[next] != kEmpty; next = (next + 1) & mask) {
    const size_t home = Home(slots_[next]);
    // The member may move into the hole only when its home does not lie cyclically in (hole, next].
    const bool homeBetween = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (!homeBetween) {
      slots_[hole] = slots_[next];
      hole = next;
    }
  }
  slots_[hole] = kEmpty;
  --count_;
  return true;
}

void MNUpdate::IdSet::Grow() {
  std::vector<int> old;
  old.swap(slots_);
  slots_.assign(old.size() * 2, kEmpty);
  count_ = 0;
  for (int id : old) {
    if (id != kEmpty) Insert(id);
  }
}
