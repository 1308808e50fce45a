/*
 * Fills the envelope fields of a request, overwriting whatever v, p and d held.
 */
#include "online/RequestBase.h"

#include "engine/core/Application.h"
#include "framework/NumberUtil.h"

void RequestBase::Init() {
  v = NumberUtil::GetVersionAsNumber();
  p = "android";
  d = engine::SystemInfo::deviceUniqueIdentifier();
}
