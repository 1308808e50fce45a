#pragma once
// How a clan takes new members.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class ClanJoinType : int32_t { APPROVAL = 0, PERMIT = 1 };
KELVARIS_ENUM_NAMES(ClanJoinType, APPROVAL, PERMIT)
