/*
 * Builds the save body as JSON, the envelope first and then each part through its own virtual
 * ToJsonValue.
 */
#include "online/SaveRecords.h"

engine::serial::Json SaveDataListRequest::ToJsonValue() const {
  // The cast selects the field list of the base, as this class deletes its own.
  engine::serial::Json json = engine::serial::ToJsonValue(static_cast<const RequestBase&>(*this));
  engine::serial::Json parts = engine::serial::Json::array();
  // A null part is written as JSON null, so array positions still match data_list.
  for (const auto& part : data_list) parts.push_back(part ? part->ToJsonValue() : engine::serial::Json(nullptr));
  json["data_list"] = std::move(parts);
  return json;
}
