// Installing the spec document and the text rows at start-up, from the cached text: parse, then
// install into the spec store. The sample document, and one generated at ten times its size (every
// table's rows repeated ten times under fresh ids and levels). Reported as ms_per_MB.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "data/spec/SpecDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Json.h"
#include "testing/SampleContent.h"

namespace {

const std::string& SampleSpec() {
  static const std::string text = kelvaris::testing::ReadContent("kelvaris-ss-spec-1.json");
  return text;
}

// Ten copies of every row; copy k moves ids (and levels) up by k × 100000 so no key repeats.
const std::string& TenfoldSpec() {
  static const std::string text = [] {
    auto doc = engine::serial::Json::parse(SampleSpec());
    for (auto& [table, rows] : doc.items()) {
      engine::serial::Json grown = engine::serial::Json::array();
      for (int k = 0; k < 10; ++k) {
        for (auto row : rows) {
          row["id"] = row.value("id", 0) + k * 100000;
          if (row.contains("lv")) row["lv"] = row["lv"].get<int>() + k * 100000;
          grown.push_back(std::move(row));
        }
      }
      rows = std::move(grown);
    }
    return doc.dump(1);  // laid out as the sample is
  }();
  return text;
}

const std::string& SampleTexts() {
  static const std::string text = kelvaris::testing::ReadContent("kelvaris-ss-EN-1.json");
  return text;
}

using Clock = std::chrono::steady_clock;

void SetPerMegabyte(benchmark::State& state, size_t bytes, Clock::duration elapsed) {
  double mb = static_cast<double>(bytes) / 1e6;
  double ms = std::chrono::duration<double, std::milli>(elapsed).count();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["MB"] = mb;
  state.counters["ms_per_MB"] = state.iterations() > 0 ? ms / (static_cast<double>(state.iterations()) * mb) : 0.0;
}

void InstallSpec(benchmark::State& state, const std::string& text) {
  if (text.empty()) return state.SkipWithError("content/kelvaris-ss-spec-1.json not found");
  engine::Engine eng;
  auto* spec = engine::SceneObject::Create("SpecDataManager")->AddComponent<SpecDataManager>();
  auto start = Clock::now();
  for (auto _ : state) {
    ServerSpecData doc;
    if (!engine::serial::FromJson(text, doc)) return state.SkipWithError("parse failed");
    spec->SetServerSpecData(std::move(doc));
    benchmark::DoNotOptimize(spec->Exp().data());
  }
  SetPerMegabyte(state, text.size(), Clock::now() - start);
}

void BM_InstallSampleSpec(benchmark::State& state) { InstallSpec(state, SampleSpec()); }
void BM_InstallTenfoldSpec(benchmark::State& state) { InstallSpec(state, TenfoldSpec()); }

void BM_InstallTextRows(benchmark::State& state) {
  const std::string& text = SampleTexts();
  if (text.empty()) return state.SkipWithError("content/kelvaris-ss-EN-1.json not found");
  engine::Engine eng;
  auto* spec = engine::SceneObject::Create("SpecDataManager")->AddComponent<SpecDataManager>();
  auto start = Clock::now();
  for (auto _ : state) {
    std::vector<LanguageMetaData> rows;
    if (!engine::serial::FromJson(text, rows)) return state.SkipWithError("parse failed");
    spec->SetServerLanguageData(std::move(rows));
    benchmark::DoNotOptimize(spec->Languages().data());
  }
  SetPerMegabyte(state, text.size(), Clock::now() - start);
}

}  // namespace

BENCHMARK(BM_InstallSampleSpec)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstallTenfoldSpec)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstallTextRows)->Unit(benchmark::kMillisecond);
