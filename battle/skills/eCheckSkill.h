#pragma once
// Cast-state values declared beside the caster; the gate itself answers a plain bool.
#include <cstdint>

enum class eCheckSkill : int32_t { Available = 0, NotAvailable = 1, AvailableHp = 2, NotAvailableHp = 3 };
