#pragma once
// The per-unit load state the mediated adapters share: which units hold a loaded ad and how many loads
// failed in a row. Results for a unit that is not in the adapter's list are ignored.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sdk/ADMediationInfo.h"

namespace Zandrel::MediatedUnits {

// A unit's network name in the ad events: "<mediation>:<unit>".
inline std::string NetworkName(const std::string& unit) {
  return std::string(MediationName(ADMediationInfo::kMediation)) + ":" + unit;
}

using LoadedTable = std::map<std::string, bool>;
using ErrorTable = std::map<std::string, int32_t>;

// Every unit not loaded, no failures.
inline void Reset(const std::vector<std::string>& ids, LoadedTable& loaded, ErrorTable& errors) {
  for (const std::string& id : ids) {
    loaded[id] = false;
    errors[id] = 0;
  }
}

inline bool IsListed(const LoadedTable& loaded, const std::string& unit) { return loaded.count(unit) != 0; }

// The first loaded unit in list order, or null.
inline const std::string* FirstLoaded(const std::vector<std::string>& ids, const LoadedTable& loaded) {
  for (const std::string& id : ids) {
    auto it = loaded.find(id);
    if (it != loaded.end() && it->second) return &id;
  }
  return nullptr;
}

// Resets every unit's failures and asks load for each unit without a loaded ad, in list order.
template <class Load>
void Request(const std::vector<std::string>& ids, LoadedTable& loaded, ErrorTable& errors, Load&& load) {
  for (const std::string& id : ids) {
    errors[id] = 0;
    if (!loaded[id]) load(id);
  }
}

inline void OnLoaded(const std::string& unit, LoadedTable& loaded, ErrorTable& errors) {
  if (!IsListed(loaded, unit)) return;
  loaded[unit] = true;
  errors[unit] = 0;
}

// A failed load is asked again at once while the unit's failures stay below retryCount.
template <class Load>
void OnLoadFailed(const std::string& unit, const LoadedTable& loaded, ErrorTable& errors, int32_t retryCount,
                  Load&& load) {
  if (!IsListed(loaded, unit)) return;
  if (++errors[unit] < retryCount) load(unit);
}

}  // namespace Zandrel::MediatedUnits
