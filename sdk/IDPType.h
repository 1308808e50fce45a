#pragma once
// The kind of identity provider; its member name is what the servers receive as the sign-in platform.
#include <cstdint>

#include "engine/text/EnumNames.h"

namespace Zandrel {

enum class IDPType : int32_t { guest = 0, google = 1, apple = 2, facebook = 3 };
KELVARIS_ENUM_NAMES(IDPType, guest, google, apple, facebook)

}  // namespace Zandrel
