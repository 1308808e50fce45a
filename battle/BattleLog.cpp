/*
 * Counts battle events by kind and, while recording, keeps each one as a record that can be hashed
 * or printed. Units and names are stored as ordinals in order of first appearance, so runs with
 * the same course of events can be compared even if their instance ids differ. Clear resets the
 * counts, the records and both ordinal tables together, which keeps the numbering in step with the
 * records.
 */
#include "battle/BattleLog.h"

#include <map>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace {

// Ordinals by instance id (never reused) and by name, in order of first appearance.
std::unordered_map<int, int32_t>& Units() {
  static std::unordered_map<int, int32_t> units;
  return units;
}
// The transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, int32_t, std::less<>>& Names() {
  static std::map<std::string, int32_t, std::less<>> names;
  return names;
}

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// FNV-1a over the lowest bytes of v, low byte first whatever the machine's byte order: 0x0102 over
// 2 bytes mixes in 02, then 01.
void Fold(uint64_t& h, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    h ^= (v >> (8 * i)) & 0xffu;
    h *= kFnvPrime;
  }
}

}  // namespace

void BattleLog::SetMode(Mode mode) {
  mode_ = mode;
  // A new mode starts empty, so a recording begins at ordinal 1.
  Clear();
}

void BattleLog::Clear() {
  counts_.fill(0);
  records_.clear();
  Units().clear();
  Names().clear();
}

int32_t BattleLog::UnitOrdinal(const engine::Object* obj) {
  // 0 is kept for no unit; real ordinals start at 1.
  if (!obj) return 0;
  auto& units = Units();
  // The size is read before the insertion, so the third new unit gets 3; a known one keeps its
  // number.
  auto [it, added] = units.try_emplace(obj->GetInstanceID(), static_cast<int32_t>(units.size() + 1));
  return it->second;
}

int32_t BattleLog::NameOrdinal(std::string_view name) {
  auto& names = Names();
  auto it = names.find(name);
  if (it == names.end()) it = names.emplace(std::string(name), static_cast<int32_t>(names.size() + 1)).first;
  return it->second;
}

void BattleLog::Add(Kind kind, const engine::Object* a, const engine::Object* b, int64_t value, uint32_t flags) {
  // Counted in every mode; only the record depends on recording.
  ++counts_[static_cast<size_t>(kind)];
  if (mode_ != Mode::Recording) return;
  // Ordinals in argument order, so the first unit named in an event gets the lower number.
  const int32_t first = UnitOrdinal(a);
  const int32_t second = UnitOrdinal(b);
  records_.push_back({engine::Time::frameCount(), kind, first, second, value, flags});
}

void BattleLog::AddNamed(Kind kind, const engine::Object* a, std::string_view name, int64_t value) {
  ++counts_[static_cast<size_t>(kind)];
  if (mode_ != Mode::Recording) return;
  const int32_t unit = UnitOrdinal(a);
  // The name's ordinal takes the second unit's place, so the kind tells which table it belongs to.
  records_.push_back({engine::Time::frameCount(), kind, unit, NameOrdinal(name), value, 0});
}

uint64_t BattleLog::Hash() { return Hash(records_); }

uint64_t BattleLog::Hash(const std::vector<Record>& records) {
  uint64_t h = kFnvOffset;
  for (const Record& r : records) {
    // Fields go in one by one at fixed widths, 25 bytes a record, so struct padding cannot affect
    // the hash.
    Fold(h, static_cast<uint32_t>(r.frame), 4);
    Fold(h, static_cast<uint8_t>(r.kind), 1);
    Fold(h, static_cast<uint32_t>(r.a), 4);
    Fold(h, static_cast<uint32_t>(r.b), 4);
    Fold(h, static_cast<uint64_t>(r.value), 8);
    Fold(h, r.flags, 4);
  }
  return h;
}

std::string_view BattleLog::KindName(Kind kind) {
  switch (kind) {
    case Kind::Hit: return "Hit";
    case Kind::Kill: return "Kill";
    case Kind::PoolPop: return "PoolPop";
    case Kind::PoolReturn: return "PoolReturn";
    case Kind::DamageNumber: return "DamageNumber";
    case Kind::RecordSave: return "RecordSave";
    case Kind::Count: break;
  }
  return "?";
}

std::string BattleLog::Dump() {
  std::string out;
  for (const Record& r : records_) {
    out += std::to_string(r.frame) + ' ';
    out += KindName(r.kind);
    out += ' ' + std::to_string(r.a) + ' ' + std::to_string(r.b) + ' ' + std::to_string(r.value);
    if (r.flags & kCritical) out += " crit";
    if (r.flags & kKilled) out += " killed";
    out += '\n';
  }
  return out;
}
