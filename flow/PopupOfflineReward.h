#pragma once
// The offline-reward panel of the lobby: the gold earned while away, credited when the player takes it.
#include "engine/core/Component.h"

// pending: the offline-reward panel, its amount and its credit
class PopupOfflineReward : public engine::Component {};
