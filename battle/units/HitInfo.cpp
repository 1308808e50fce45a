/*
 * Appends crowd-control records to a hit's fixed inline array and refuses, with a log, once it is
 * full.
 */
#include "battle/units/HitInfo.h"

#include "engine/core/Debug.h"

bool HitInfo::CCList::Add(const CCData& data) {
  if (size_ == kCapacity) {
    Debug::LogError("a hit carries at most " + std::to_string(kCapacity) + " crowd-control records; one dropped");
    return false;
  }
  items_[size_++] = data;
  return true;
}
