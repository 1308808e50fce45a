#pragma once
// The copy of a collection whose preset lists hold entries of its main list (skills, relics).
// Import makes a fresh working entry per saved entry and puts it in each preset list whose saved
// list holds an entry with its _idx. Export reuses the saved entries as objects, trims or extends
// the saved list to the working one, and rebuilds the saved preset lists from the entries that the
// working preset lists hold, in main-list order. Empty references never cross over.
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace kelvaris::records {

template <class T>
using SharedList = std::vector<std::shared_ptr<T>>;

// The list answered where a list does not exist: emptied on every answer, so nothing a caller put in it
// survives to the next.
template <class List>
List& NoList() {
  static List none;
  none.clear();
  return none;
}

template <class Saved, class Working>
void ImportShared(const SharedList<Saved>& saved, std::array<const SharedList<Saved>*, 3> savedPresets,
                  SharedList<Working>& working, std::array<SharedList<Working>*, 3> workingPresets) {
  working.clear();
  for (auto* preset : workingPresets) preset->clear();
  working.reserve(saved.size());
  for (const auto& entry : saved) {
    if (!entry) continue;
    auto fresh = std::make_shared<Working>();
    fresh->Import(*entry);
    for (std::size_t k = 0; k < 3; ++k) {
      const auto& list = *savedPresets[k];
      bool held = std::any_of(list.begin(), list.end(), [&](const auto& e) { return e && e->_idx == entry->_idx; });
      if (held) workingPresets[k]->push_back(fresh);
    }
    working.push_back(std::move(fresh));
  }
}

template <class Working, class Saved>
void ExportShared(const SharedList<Working>& working, std::array<const SharedList<Working>*, 3> workingPresets,
                  SharedList<Saved>& saved, std::array<SharedList<Saved>*, 3> savedPresets) {
  for (auto* preset : savedPresets) preset->clear();
  std::size_t n = 0;
  for (const auto& entry : working) n += entry ? 1 : 0;
  if (saved.size() > n) saved.resize(n);
  std::size_t i = 0;
  for (const auto& entry : working) {
    if (!entry) continue;
    if (i == saved.size()) saved.push_back(nullptr);
    if (!saved[i]) saved[i] = std::make_shared<Saved>();
    entry->Export(*saved[i]);
    for (std::size_t k = 0; k < 3; ++k) {
      const auto& list = *workingPresets[k];
      if (std::find(list.begin(), list.end(), entry) != list.end()) savedPresets[k]->push_back(saved[i]);
    }
    ++i;
  }
}

// Notes the keys of a preset list's entries, then refills it with the first main-list entry of each
// key, skipping keys that no entry has.
template <class Entry, class Key>
void Rebind(const SharedList<Entry>& main, SharedList<Entry>& preset, Key key) {
  std::vector<decltype(key(std::declval<const Entry&>()))> keys;
  for (const auto& e : preset) {
    if (e) keys.push_back(key(*e));
  }
  preset.clear();
  for (const auto& k : keys) {
    auto it = std::find_if(main.begin(), main.end(), [&](const auto& e) { return e && key(*e) == k; });
    if (it != main.end()) preset.push_back(*it);
  }
}

}  // namespace kelvaris::records
