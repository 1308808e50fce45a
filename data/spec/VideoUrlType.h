#pragma once
// Who made a linked video.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class VideoUrlType : int32_t { OFFICIAL = 0, STREAMER = 1 };
KELVARIS_ENUM_NAMES(VideoUrlType, OFFICIAL, STREAMER)
