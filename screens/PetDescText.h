#pragma once
// A pet's description line in an event shop (scene): the label and the pet it describes.
#include <cstdint>

#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

struct PetDescText {
  engine::Ref<engine::ui::Text> _txtDesc;
  int32_t _petIdx = 0;
};
