#pragma once
// The game's scenes. A scene is loaded by its member name ("Intro", "Lobby"); the intro is the first
// scene of the build (index 0).
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class Scene : int32_t {
  None = 0,
  Intro = 1,
  Lobby = 2,
};
KELVARIS_ENUM_NAMES(Scene, None, Intro, Lobby)
