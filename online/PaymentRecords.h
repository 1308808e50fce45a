#pragma once
// "payment": the report after a store purchase; nothing reads its answer.
#include <cstdint>
#include <string>

#include "online/RequestBase.h"

class PaymentRequest : public RequestBase {
 public:
  std::string product_id;      // the product's store-specific id
  std::string order_id;        // the store's order id
  std::string currency_price;  // the localised price as decimal text
  std::string currency_code;   // ISO 4217
  std::string receipt;         // the store receipt, unchanged

  PaymentRequest() = default;
  explicit PaymentRequest(int32_t uid) : RequestBase(uid) {}

  KELVARIS_INFO_RECORD(PaymentRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(product_id),
                       KELVARIS_FIELD(order_id), KELVARIS_FIELD(currency_price), KELVARIS_FIELD(currency_code),
                       KELVARIS_FIELD(receipt))
};
