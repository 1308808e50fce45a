#pragma once
// The language of the whole interface. The member's name ("EN", "KR" ...) is the language's name
// wherever a language is stored or sent as text.
#include "engine/text/EnumNames.h"

enum class Language : int { NONE = 0, EN = 1, KR = 2, TC = 3, SC = 4, JP = 5, DE = 6, RU = 7, VI = 8 };
KELVARIS_ENUM_NAMES(Language, NONE, EN, KR, TC, SC, JP, DE, RU, VI)
