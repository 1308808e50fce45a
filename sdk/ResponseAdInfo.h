/*
 * Shares one set of rule fields between two ad formats, each adding its own on top. A derived
 * record's serial list names ResponseAdInfo as its base, so the shared keys are listed once.
 */
#pragma once
// The ad rules the legacy server describes and the ad conditions hold. Keys are read exactly.
#include <cstdint>
#include <string>

#include "engine/serial/Fields.h"
#include "sdk/ResponseError.h"

namespace Zandrel {

struct ResponseAdInfo : ProtocolModel {
  int32_t seq = 0;
  int32_t apply = 0;
  int32_t target = 0;
  std::string ab_test;
  std::string rdate;
  KELVARIS_SERIAL(ResponseAdInfo, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(seq), KELVARIS_FIELD(apply),
                  KELVARIS_FIELD(target), KELVARIS_FIELD(ab_test), KELVARIS_FIELD(rdate))
};

struct ResponseContinuousAdInfo : ResponseAdInfo {
  // condition is declared separately in both derived records, so code holding only a
  // ResponseAdInfo cannot reach it.
  int32_t condition = 0;
  KELVARIS_SERIAL(ResponseContinuousAdInfo, ExactKeys, KELVARIS_BASE(ResponseAdInfo), KELVARIS_FIELD(condition))
};

struct ResponseInterstitialAdInfo : ResponseAdInfo {
  int32_t timing_apply = 0;
  int32_t timing_value = 0;
  int32_t condition = 0;
  int32_t condition_value = 0;
  KELVARIS_SERIAL(ResponseInterstitialAdInfo, ExactKeys, KELVARIS_BASE(ResponseAdInfo), KELVARIS_FIELD(timing_apply),
                  KELVARIS_FIELD(timing_value), KELVARIS_FIELD(condition), KELVARIS_FIELD(condition_value))
};

}  // namespace Zandrel
