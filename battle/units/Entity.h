#pragma once
// A battle unit: the player's hero, a monster, a pet, the arena opponent.
#include "engine/core/Component.h"

// pending: the battle unit base (stats, hits, animation, death)
class Entity : public engine::Component {};
