// The serialisers on the save path: the wide profile record is saved on every coin that lands,
// so its binary write must stay well under 100 us; the item collection holds 250 items.
#include <benchmark/benchmark.h>

#include "engine/serial/Json.h"
#include "engine/serial/nrbf/Nrbf.h"
#include "engine/serial/testdata/SampleRecords.h"

using namespace engine::serial;
using namespace engine::serial::samples;

namespace {

// Times writing and reading of two sample records, in binary NRBF and in JSON. Sample is defined
// only for Profile and ItemBag, so the shared templates pick their input by type and another type
// does not build. Records are made before the timed loop; the read runs also encode theirs there,
// with the matching writer.
template <class T>
T Sample();
template <>
Profile Sample<Profile>() {
  return MakeProfile();
}
template <>
ItemBag Sample<ItemBag>() {
  return MakeBag(250);
}

template <class T>
void NrbfWrite(benchmark::State& state) {
  T record = Sample<T>();
  for (auto _ : state) {
    // A new vector on each pass, so its allocation and release are part of the time, unlike in
    // NrbfWriteInto.
    std::vector<uint8_t> bytes = nrbf::Write(record);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(nrbf::Write(record).size());
}

// Into one buffer kept between writes, as the save path writes: the writer alone, no allocation.
template <class T>
void NrbfWriteInto(benchmark::State& state) {
  T record = Sample<T>();
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    // Drops the size to 0 but keeps the capacity, so later passes reuse what the first one grew,
    // and the size read after the loop is that of one record.
    bytes.clear();
    nrbf::Write(record, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

template <class T>
void NrbfRead(benchmark::State& state) {
  std::vector<uint8_t> bytes = nrbf::Write(Sample<T>());
  for (auto _ : state) {
    // Declared inside the loop so each read fills a fresh record; its construction and destruction
    // are timed too.
    T record;
    if (!nrbf::Read(bytes, record)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(&record);
  }
}

template <class T>
void JsonWrite(benchmark::State& state) {
  T record = Sample<T>();
  for (auto _ : state) {
    std::string text = ToJson(record);
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(ToJson(record).size());
}

template <class T>
void JsonRead(benchmark::State& state) {
  std::string text = ToJson(Sample<T>());
  for (auto _ : state) {
    T record;
    if (!FromJson(text, record)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(&record);
  }
}

BENCHMARK(NrbfWrite<Profile>)->Name("NrbfWrite/Profile")->Unit(benchmark::kMicrosecond);
BENCHMARK(NrbfRead<Profile>)->Name("NrbfRead/Profile")->Unit(benchmark::kMicrosecond);
BENCHMARK(JsonWrite<Profile>)->Name("JsonWrite/Profile")->Unit(benchmark::kMicrosecond);
BENCHMARK(JsonRead<Profile>)->Name("JsonRead/Profile")->Unit(benchmark::kMicrosecond);
// The 250 in the name repeats by hand the count given to MakeBag in Sample, so change both
// together.
BENCHMARK(NrbfWrite<ItemBag>)->Name("NrbfWrite/Items250")->Unit(benchmark::kMicrosecond);
BENCHMARK(NrbfWriteInto<ItemBag>)->Name("NrbfWriteInto/Items250")->Unit(benchmark::kMicrosecond);
BENCHMARK(NrbfRead<ItemBag>)->Name("NrbfRead/Items250")->Unit(benchmark::kMicrosecond);
BENCHMARK(JsonWrite<ItemBag>)->Name("JsonWrite/Items250")->Unit(benchmark::kMicrosecond);
BENCHMARK(JsonRead<ItemBag>)->Name("JsonRead/Items250")->Unit(benchmark::kMicrosecond);

}  // namespace
