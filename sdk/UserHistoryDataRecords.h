#pragma once
// The ad history's counters, one record per ad format; their JSON form has the field names as keys, in
// this order.
#include <cstdint>

#include "engine/serial/Fields.h"

namespace Zandrel {

struct BannerHistory {
  int32_t click_count = 0;
  KELVARIS_SERIAL(BannerHistory, ExactKeys, KELVARIS_FIELD(click_count))
};

struct InsterstitialHistory {
  int32_t start_count = 0;
  int32_t complete_count = 0;
  int32_t skip_count = 0;
  int32_t click_count = 0;
  KELVARIS_SERIAL(InsterstitialHistory, ExactKeys, KELVARIS_FIELD(start_count), KELVARIS_FIELD(complete_count),
                  KELVARIS_FIELD(skip_count), KELVARIS_FIELD(click_count))
};

struct RewardedHistory {
  int32_t start_count = 0;
  int32_t complete_count = 0;
  int32_t rewarded_count = 0;
  KELVARIS_SERIAL(RewardedHistory, ExactKeys, KELVARIS_FIELD(start_count), KELVARIS_FIELD(complete_count),
                  KELVARIS_FIELD(rewarded_count))
};

struct MultipleAdHistory {
  int32_t start_count = 0;
  int32_t complete_count = 0;
  int32_t skip_count = 0;
  int32_t rewarded_count = 0;
  KELVARIS_SERIAL(MultipleAdHistory, ExactKeys, KELVARIS_FIELD(start_count), KELVARIS_FIELD(complete_count),
                  KELVARIS_FIELD(skip_count), KELVARIS_FIELD(rewarded_count))
};

}  // namespace Zandrel
