#pragma once
// The earlier edition's copy of one player's records: the same seven records, names and types as the
// legacy server's answer carries.
#include "data/player/legacy/LegacyServerUserDataList.h"

namespace KelvarisLegacy {

using ServerUserDataList = ::LegacyServerUserDataList;

}  // namespace KelvarisLegacy
