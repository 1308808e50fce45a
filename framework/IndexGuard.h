#pragma once
// Ids that come from a saved record or the server, read before they index a scene list, a sprite or a
// table. An id this build does not know (a newer version's hero 9, a damaged record's grade 6) reads as
// the table's none entry and is logged once per table and id; it is never moved onto a neighbouring
// valid entry. The guard only reads: callers keep the stored value as it was, so an id from a newer
// version survives the round trip through a record, a preference or a server request.
//
//   int32_t preview = kelvaris::IndexGuard::Hero(data.GetHeroIdx());          // 9 → 0, logged once
//   if (const SSPetData* row = IndexGuard::Row("pet", petRows, petId - 1)) …   // past the rows → null
#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvaris {

class IndexGuard {
 public:
  // The fixed tables of the lobby screens and their none entries.
  static constexpr int32_t kHeroCount = 9;   // heroes 0..8; none: hero 0's preview
  static constexpr int32_t kWingCount = 9;   // wings 0..8; none: no wing (kNoWing, no mark)
  static constexpr int32_t kGradeCount = 6;  // grades 0..5; none: the grade-0 frame
  static constexpr int32_t kNoWing = -1;
  static constexpr int32_t kNoPet = 0;       // pet ids count from 1; none: the hidden cell

  // id when first <= id < first + count, else none (logged once for that table and id).
  static int32_t Index(std::string_view table, int32_t id, int32_t count, int32_t none, int32_t first = 0);
  // The same as a yes or no; false is logged once for that table and id.
  static bool InRange(std::string_view table, int32_t id, int32_t count, int32_t first = 0);

  static int32_t Hero(int32_t id) { return Index("hero", id, kHeroCount, 0); }
  static int32_t Wing(int32_t id) { return Index("wing", id, kWingCount, kNoWing); }
  static int32_t Grade(int32_t id) { return Index("grade", id, kGradeCount, 0); }
  // Pet ids 1..petCount (the pet rows); anything else is no pet.
  static int32_t Pet(int32_t id, int32_t petCount) { return Index("pet", id, petCount, kNoPet, 1); }

  // The entry at idx of a list or table, or null (logged once) when idx is outside it.
  template <class T>
  static const T* Row(std::string_view table, const std::vector<T>& rows, int32_t idx) {
    return InRange(table, idx, static_cast<int32_t>(rows.size())) ? &rows[static_cast<size_t>(idx)] : nullptr;
  }
  template <class T>
  static T* Row(std::string_view table, std::vector<T>& rows, int32_t idx) {
    return InRange(table, idx, static_cast<int32_t>(rows.size())) ? &rows[static_cast<size_t>(idx)] : nullptr;
  }

  // Forgets which ids were logged (a test that counts the log lines starts with it).
  static void ForgetLogged();
};

}  // namespace kelvaris
