#pragma once
// A scene component of the earlier edition's server data; its steps do nothing.
#include "engine/core/Component.h"

class MNServerData : public engine::Component {};
