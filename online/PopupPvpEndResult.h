#pragma once
// The arena's season-end panel: shown when its object is activated, it grants the tier's season jewels.
#include "engine/core/Component.h"

// pending: the season-end panel, its grant and the points reset
class PopupPvpEndResult : public engine::Component {};
