/*
 * Decides whether an id lies in a table's range and warns about the first sighting of each bad
 * one. Index builds on InRange, and both share one process-wide set of table and id pairs that
 * grows until ForgetLogged empties it.
 */
#include "framework/IndexGuard.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/Debug.h"

namespace kelvaris {

namespace {

std::set<std::pair<std::string, int32_t>, std::less<>>& Logged() {
  static std::set<std::pair<std::string, int32_t>, std::less<>> logged;
  return logged;
}

}  // namespace

bool IndexGuard::InRange(std::string_view table, int32_t id, int32_t count, int32_t first) {
  // In 64 bits: first + count may pass the 32-bit end.
  if (id >= first && static_cast<int64_t>(id) < static_cast<int64_t>(first) + count) return true;
  // The insert succeeds only for a new pair, so hero 9 read twice warns once, while wing 9 still
  // gets its own line.
  if (Logged().emplace(std::string(table), id).second) {
    Debug::LogWarning("IndexGuard: " + std::string(table) + " " + std::to_string(id) + " is not in " +
                      std::to_string(first) + ".." + std::to_string(static_cast<int64_t>(first) + count - 1) +
                      "; shown as none");
  }
  return false;
}

int32_t IndexGuard::Index(std::string_view table, int32_t id, int32_t count, int32_t none, int32_t first) {
  return InRange(table, id, count, first) ? id : none;
}

void IndexGuard::ForgetLogged() { Logged().clear(); }

}  // namespace kelvaris
