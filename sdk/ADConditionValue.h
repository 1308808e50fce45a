#pragma once
// The value of an automatic-interstitial trigger: value1 is its threshold (an entry count or seconds);
// value2 is not read.
namespace Zandrel {

struct ADConditionValue {
  float value1 = 0.0f;
  float value2 = 0.0f;
};

}  // namespace Zandrel
