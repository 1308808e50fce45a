#pragma once
// The outside ad-mediation services the ad service can start; only MediationC is used.
#include <cstdint>
#include <string_view>

namespace Zandrel {

enum class MediationType : int32_t { MediationA = 0, MediationB = 1, MediationC = 2, Count = 3 };

// The value's name: the mediation name of the ad events and the first part of every network name.
constexpr std::string_view MediationName(MediationType type) {
  switch (type) {
    case MediationType::MediationA: return "MediationA";
    case MediationType::MediationB: return "MediationB";
    case MediationType::MediationC: return "MediationC";
    case MediationType::Count: return "Count";
  }
  return {};
}

}  // namespace Zandrel
