#pragma once
// The bodies of the reader fuzz targets, shared with the corpus replay test. Each reads the input
// as every sample record type; whatever reads must write, read back and write the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/serial/Json.h"
#include "engine/serial/nrbf/Nrbf.h"
#include "engine/serial/testdata/SampleRecords.h"

namespace engine::serial::samples {

// Tight limits keep a fuzz run fast; the rewritten stream may hold more values (list capacity,
// copies of records the input shared), so it is read back with the default ones.
inline constexpr nrbf::ReadOptions kFuzzLimits{.maxBytes = 1u << 20, .maxDepth = 64, .maxObjects = 1u << 14, .maxValues = 1u << 16};

template <class T>
int NrbfRoundTrip(std::span<const uint8_t> bytes) {
  T first;
  if (!nrbf::Read(bytes, first, kFuzzLimits)) return 0;
  std::vector<uint8_t> once = nrbf::Write(first);
  T second;
  if (!nrbf::Read(once, second) || nrbf::Write(second) != once) std::abort();
  return 1;
}

template <class T>
int JsonRoundTrip(std::string_view text) {
  T first;
  if (!FromJson(text, first)) return 0;
  std::string once = ToJson(first);
  T second;
  if (!FromJson(once, second) || ToJson(second) != once) std::abort();
  return 1;
}

// Number of sample types the input reads as.
inline int FuzzNrbfReader(const uint8_t* data, std::size_t size) {
  std::span<const uint8_t> bytes(data, size);
  return NrbfRoundTrip<Profile>(bytes) + NrbfRoundTrip<ItemBag>(bytes) + NrbfRoundTrip<SkillBook>(bytes) +
         NrbfRoundTrip<Everything>(bytes) + NrbfRoundTrip<std::shared_ptr<Point>>(bytes) +
         NrbfRoundTrip<std::vector<Item>>(bytes) + NrbfRoundTrip<Chain>(bytes);
}

inline int FuzzJsonReader(const uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  return JsonRoundTrip<Profile>(text) + JsonRoundTrip<ItemBag>(text) + JsonRoundTrip<SkillBook>(text) +
         JsonRoundTrip<Everything>(text) + JsonRoundTrip<ProfileAnswer>(text) + JsonRoundTrip<LegacyAnswer>(text) +
         JsonRoundTrip<std::vector<Item>>(text) + JsonRoundTrip<Chain>(text);
}

}  // namespace engine::serial::samples
