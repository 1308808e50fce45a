#pragma once
// Marks a hero icon of the player-profile screen; it carries nothing.
#include "engine/core/Component.h"

class CellHero : public engine::Component {};
