#pragma once
// What a clan search filters by.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class ClanSearchType : int32_t { region = 0, lang = 1, code = 2, clan_name = 3 };
KELVARIS_ENUM_NAMES(ClanSearchType, region, lang, code, clan_name)
