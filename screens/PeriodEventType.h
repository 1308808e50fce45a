#pragma once
// The dated events the client knows.
#include <cstdint>

enum class PeriodEventType : int32_t { None = 0, Halloween = 1 };
