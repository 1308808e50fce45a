#pragma once
// A store purchase completed before the player's records were loaded: granted right after the merge.
#include <string>

#include "engine/serial/Fields.h"

class HeldPurchase {
 public:
  std::string pid;
  std::string receipt;
  bool restore = false;

  KELVARIS_SERIAL(HeldPurchase, KELVARIS_FIELD(pid), KELVARIS_FIELD(receipt), KELVARIS_FIELD(restore))
};
