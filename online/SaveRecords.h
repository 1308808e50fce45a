#pragma once
// "users/data/save": one request carrying one part per saved record. The parts derive from InfoBase
// only, so they carry `uid` but no `v`, `p`, `d`.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "online/InfoBase.h"
#include "online/PurchaseData.h"
#include "online/RequestBase.h"
#include "online/ResponseBase.h"

// One saved record under its category ("user", "battle", "skill", "item", "relics", "pet", "time",
// "comp").
template <class T>
class SaveDataRequest : public InfoBase {
 public:
  std::string category;
  T data{};

  SaveDataRequest() = default;
  explicit SaveDataRequest(int32_t uid) : InfoBase(uid) {}

  KELVARIS_INFO_RECORD(SaveDataRequest, KELVARIS_BASE(InfoBase), KELVARIS_FIELD(category), KELVARIS_FIELD(data))
};

class SavePurchaseRequest : public InfoBase {
 public:
  std::string category;  // "purchases"
  std::vector<PurchaseData> data;

  SavePurchaseRequest() = default;
  explicit SavePurchaseRequest(int32_t uid) : InfoBase(uid) {}

  KELVARIS_INFO_RECORD(SavePurchaseRequest, KELVARIS_BASE(InfoBase), KELVARIS_FIELD(category), KELVARIS_FIELD(data))
};

// The save body: the envelope and `data_list`, each part written with its own fields. It is written
// only (WireJson::Write); the field list is hidden so that a plain serialiser call cannot drop the parts.
class SaveDataListRequest : public RequestBase {
 public:
  std::vector<std::shared_ptr<InfoBase>> data_list;

  SaveDataListRequest() = default;
  explicit SaveDataListRequest(int32_t uid) : RequestBase(uid) {}

  static void Serial() = delete;
  engine::serial::Json ToJsonValue() const override;
};

// The save's answer: the envelope only.
class EmptyResponse : public ResponseBase {
 public:
  KELVARIS_SERIAL(EmptyResponse, KELVARIS_BASE(ResponseBase))
};
