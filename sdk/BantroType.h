#pragma once
// The cross-promotion widget's kinds and the device kinds the service knows (the name is sent).
#include <cstdint>

#include "engine/text/EnumNames.h"

namespace Zandrel::Bantro {

enum class AdType : int32_t { icon = 0, banner = 1, popup = 2 };
KELVARIS_ENUM_NAMES(AdType, icon, banner, popup)

// 3 is an alternative Android store, without a member name.
enum class OSType : int32_t { aos = 0, ios = 1, amazon = 2 };
KELVARIS_ENUM_NAMES(OSType, aos, ios, amazon)

}  // namespace Zandrel::Bantro
