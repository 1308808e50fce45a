#pragma once
// The battle's own event recorder, for tests, golden battles and benchmarks. Off by default: every call is
// one branch. Counting keeps per-kind counts and stores nothing. Recording keeps each event as
// {frame, kind, a, b, value, flags}.
//
// Units and pooled copies are named by the order in which the log first saw them (1, 2, ...; 0 for none),
// pool and record names by the order of their first appearance too, so a log compares across runs and builds
// where pointers and instance ids do not. Hash() folds the records in order (FNV-1a 64).
//
//   BattleLog::SetMode(BattleLog::Mode::Recording);
//   BattleLog::Hit(hero, monster, 350, true, false);
//   EXPECT_EQ(BattleLog::Hash(), golden);
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

class BattleLog {
 public:
  enum class Mode : uint8_t { Off, Counting, Recording };
  enum class Kind : uint8_t { Hit, Kill, PoolPop, PoolReturn, DamageNumber, RecordSave, Count };
  // Hits and damage numbers.
  static constexpr uint32_t kCritical = 1u << 0;
  static constexpr uint32_t kKilled = 1u << 1;

  struct Record {
    int32_t frame = 0;
    Kind kind = Kind::Hit;
    int32_t a = 0;      // attacker, killed unit, pooled copy, target of the number, saved record
    int32_t b = 0;      // target, killer, pool name
    int64_t value = 0;  // damage, generation, shown number
    uint32_t flags = 0;
    bool operator==(const Record&) const = default;
  };

  static Mode mode() { return mode_; }
  // Switching mode clears what was kept.
  static void SetMode(Mode mode);
  static void Clear();

  static void Hit(const engine::Object* attacker, const engine::Object* target, int64_t damage, bool critical,
                  bool killed) {
    if (mode_ != Mode::Off) Add(Kind::Hit, attacker, target, damage, Flags(critical, killed));
  }
  static void Kill(const engine::Object* killed, const engine::Object* killer) {
    if (mode_ != Mode::Off) Add(Kind::Kill, killed, killer, 0, 0);
  }
  static void PoolPop(const engine::Object* copy, std::string_view pool, uint32_t generation) {
    if (mode_ != Mode::Off) AddNamed(Kind::PoolPop, copy, pool, generation);
  }
  static void PoolReturn(const engine::Object* copy, std::string_view pool, uint32_t generation) {
    if (mode_ != Mode::Off) AddNamed(Kind::PoolReturn, copy, pool, generation);
  }
  static void DamageNumber(const engine::Object* target, int64_t shown, bool critical) {
    if (mode_ != Mode::Off) Add(Kind::DamageNumber, target, nullptr, shown, Flags(critical, false));
  }
  // A local save of one record, by its key (the user id left off).
  static void RecordSave(std::string_view record) {
    if (mode_ != Mode::Off) AddNamed(Kind::RecordSave, nullptr, record, 0);
  }

  // Events of a kind since the last clear (counting and recording).
  static int64_t Count(Kind kind) { return counts_[static_cast<size_t>(kind)]; }
  static const std::vector<Record>& Records() { return records_; }
  // FNV-1a 64 over every field of every record, in order, little-endian.
  static uint64_t Hash();
  static uint64_t Hash(const std::vector<Record>& records);
  // One line per record ("12 Hit 1 2 350 crit"), for failure messages.
  static std::string Dump();
  static std::string_view KindName(Kind kind);

 private:
  static uint32_t Flags(bool critical, bool killed) { return (critical ? kCritical : 0u) | (killed ? kKilled : 0u); }
  static void Add(Kind kind, const engine::Object* a, const engine::Object* b, int64_t value, uint32_t flags);
  static void AddNamed(Kind kind, const engine::Object* a, std::string_view name, int64_t value);
  static int32_t UnitOrdinal(const engine::Object* obj);
  static int32_t NameOrdinal(std::string_view name);

  static inline Mode mode_ = Mode::Off;
  static inline std::array<int64_t, static_cast<size_t>(Kind::Count)> counts_{};
  static inline std::vector<Record> records_;
};
