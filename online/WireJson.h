#pragma once
// The JSON form of the game-server records: compact text with keys in declaration order (the same
// content always gives the same text, which the save's duplicate check relies on); reading matches
// keys exactly, then ignoring case, ignores unknown keys and keeps defaults for missing ones.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/serial/Json.h"
#include "online/InfoBase.h"

class WireJson {
 public:
  template <class T>
  static std::string Write(const T& record) {
    if constexpr (std::is_base_of_v<InfoBase, T>) {
      return engine::serial::DumpJson(record.ToJsonValue());
    } else {
      return engine::serial::ToJson(record);
    }
  }

  // Fills `out` from the text; on failure `out` is left as it was. A failure's message never
  // quotes the text: answers carry tokens.
  template <class T>
  static engine::serial::Status Read(std::string_view text, T& out) {
    engine::serial::Json json;
    if (!engine::serial::ParseJson(text, json)) return engine::serial::Status::Fail("not JSON");
    return engine::serial::FromJsonValue(json, out);
  }
};
