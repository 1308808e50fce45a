#pragma once
// Holder of one studio spec document: its text and the version it came with.
#include <cstdint>
#include <string>
#include <utility>

#include "framework/Singleton.h"

class SpecData : public Singleton<SpecData> {
 public:
  virtual ~SpecData() = default;

  virtual void SetData(int32_t version, std::string specData) {
    _version = version;
    _specData = std::move(specData);
  }
  const std::string& GetSpecData() const { return _specData; }
  int32_t GetVersion() const { return _version; }

 protected:
  std::string _specData;
  int32_t _version = 0;
};
