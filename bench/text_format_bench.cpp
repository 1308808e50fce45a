// Cost of the texts the screens write every frame or often: damage numbers with groups, percent
// texts of doubles, composite formats, date stamps, and the Base64 of a stored record.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/serial/Base64.h"
#include "engine/text/Format.h"
#include "engine/time/DateTime.h"

namespace {

// Each benchmark here times one text conversion per pass and hands the result to DoNotOptimize so
// the call is kept. The number runs change their input between passes, while the composite, date
// and Base64 runs repeat a fixed one.
void BM_IntThousands(benchmark::State& state) {
  int64_t v = 322122547050;
  for (auto _ : state) benchmark::DoNotOptimize(engine::text::ToString(v++, "#,###"));
}
BENCHMARK(BM_IntThousands);

void BM_DoubleCustom(benchmark::State& state) {
  double v = 12.345;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::text::ToString(v, "0.00"));
    // Gives the next pass a new input, 12.345 then 12.346, though the format shows only two
    // decimals.
    v += 0.001;
  }
}
BENCHMARK(BM_DoubleCustom);

void BM_FloatShortest(benchmark::State& state) {
  float v = 1.25f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::text::ToString(v));
    v += 0.01f;
  }
}
BENCHMARK(BM_FloatShortest);

void BM_Composite(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::text::Format("{0:00}D {1:00}H", 3, 12));
}
BENCHMARK(BM_Composite);

void BM_DateTimeGeneral(benchmark::State& state) {
  engine::DateTime d(2024, 2, 29, 13, 5, 9);
  for (auto _ : state) benchmark::DoNotOptimize(d.ToString());
}
BENCHMARK(BM_DateTimeGeneral);

void BM_DateTimeParse(benchmark::State& state) {
  // The same leap-day moment that BM_DateTimeGeneral formats, written month first.
  for (auto _ : state) benchmark::DoNotOptimize(engine::DateTime::TryParse("02/29/2024 13:05:09"));
}
BENCHMARK(BM_DateTimeParse);

void BM_Base64Record(benchmark::State& state) {
  std::vector<uint8_t> buffer(static_cast<size_t>(state.range(0)), 0x5A);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Base64::Encode(buffer));
  // Throughput counts the raw bytes going in, 512 or 8192 a pass, not the longer Base64 text
  // coming out.
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Base64Record)->Arg(512)->Arg(8192);

}  // namespace
