#pragma once
// One store purchase, kept in the player data and uploaded in the save part "purchases".
#include <cstdint>
#include <string>
#include <utility>

#include "engine/serial/Fields.h"

class PurchaseData {
 public:
  std::string id;       // the product id
  int32_t sid = 0;      // left 0
  std::string time;     // the server-corrected UTC time of the purchase as text
  std::string receipt;  // the store receipt

  PurchaseData() = default;
  PurchaseData(std::string id, std::string time, std::string receipt)
      : id(std::move(id)), time(std::move(time)), receipt(std::move(receipt)) {}

  bool operator==(const PurchaseData&) const = default;

  KELVARIS_SERIAL(PurchaseData, KELVARIS_FIELD(id), KELVARIS_FIELD(sid), KELVARIS_FIELD(time), KELVARIS_FIELD(receipt))
};
