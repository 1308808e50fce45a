#pragma once
// How a multiple-ad key rewards its watches: every watch, or only the one that completes a cycle.
#include <cstdint>

namespace Zandrel {

enum class MultipleAdType : int32_t { AllReward = 1, LastReward = 2 };

}  // namespace Zandrel
