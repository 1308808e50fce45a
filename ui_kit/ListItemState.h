/*
 * States a PopupListItem can hold; a new row starts at None.
 */
#pragma once
#include <cstdint>

enum class ListItemState : int32_t {
  None = 0,
  Disabled = 1,
  Enabled = 2,
};
