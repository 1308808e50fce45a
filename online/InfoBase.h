#pragma once
// Base of every request record: the game-server user id (0 before sign-in).
//
// A list typed by this base (the save's `data_list`) writes each element with the fields of its
// actual record, so every derived record declares its fields with KELVARIS_INFO_RECORD, which also
// gives it the matching ToJsonValue.
#include <cstdint>

#include "engine/serial/Json.h"

class InfoBase {
 public:
  int32_t uid = 0;

  InfoBase() = default;
  explicit InfoBase(int32_t uid) : uid(uid) {}
  virtual ~InfoBase() = default;
  InfoBase(const InfoBase&) = default;
  InfoBase& operator=(const InfoBase&) = default;
  InfoBase(InfoBase&&) = default;
  InfoBase& operator=(InfoBase&&) = default;

  // The JSON form of the record's actual type.
  virtual engine::serial::Json ToJsonValue() const { return engine::serial::ToJsonValue(*this); }

  KELVARIS_SERIAL(InfoBase, KELVARIS_FIELD(uid))
};

// KELVARIS_SERIAL for a record derived from InfoBase, plus its own ToJsonValue.
#define KELVARIS_INFO_RECORD(Class, ...)                    \
  KELVARIS_SERIAL(Class __VA_OPT__(, ) __VA_ARGS__)         \
  ::engine::serial::Json ToJsonValue() const override {     \
    return ::engine::serial::ToJsonValue(*this);            \
  }
