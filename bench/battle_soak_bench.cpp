// The whole battle, long: one thread, fixed seed, frames of 1/60 s, 10 s of warm-up not counted, the
// battle log counting, median of 5 runs.
//  - S1 soak: the main line's group 29 again and again against the full kit for 600 s, on a null store
//    (Arg 0) and on the device stores (Arg 1: SQLite, enciphered secure store, full sync, in a fresh
//    folder under $TMPDIR, so point it at the disk to measure).
//  - S2 scaling: N training dummies under M continuous fields, 60 s each; S2_Fit fits the exponents of
//    (cost - cost at M 0) against N*M and of the M 0 cost against N.
//  - S3 battle royale: the player and three opponents, 100 matches.
// Each reports simulated seconds per wall second, step p50/p99/max (us), allocations per frame, the peaks
// of live tweens, pooled objects in use and spawned skill objects, and the work counters. S1 and S3 also
// run 60 s (one match) recording and report whether counters and hash match the pinned ones of the soak
// test (work_matches 1).
//
// $KELVARIS_BENCH_SCALE (default 1) scales every simulated duration and match count, for short runs on a
// shared machine: KELVARIS_BENCH_SCALE=0.05 runs S1 for 30 s, S2 for 3 s, S3 for 5 matches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/HeroEntity.h"
#include "testing/BattleSceneSoak.h"
#include "testing/engine/AllocCounter.h"
#include "testing/engine/TempDir.h"

namespace {

using kelvaris::testing::AllocationCount;
using kelvaris::testing::BattlePeaks;
using kelvaris::testing::BattleWork;
using kelvaris::testing::FieldBattle;
using kelvaris::testing::RoyaleBattle;
using kelvaris::testing::SoakBattle;
using kelvaris::testing::TempDir;
using Clock = std::chrono::steady_clock;

constexpr float kWarmUp = 10.0f;

double Scale() {
  const char* s = std::getenv("KELVARIS_BENCH_SCALE");
  const double v = s ? std::atof(s) : 1.0;
  return v > 0.0 ? v : 1.0;
}

// Step times and allocations over the timed frames.
class StepTimes {
 public:
  template <class StepFn>
  void Run(int64_t frames, StepFn step) {
    times_.reserve(times_.size() + static_cast<size_t>(frames));
    const long allocs = AllocationCount().load();
    const auto start = Clock::now();
    for (int64_t i = 0; i < frames; ++i) {
      const auto t0 = Clock::now();
      if (!step()) break;
      times_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    wall_ += std::chrono::duration<double>(Clock::now() - start).count();
    allocs_ += AllocationCount().load() - allocs;
  }
  void Report(benchmark::State& state, float dt) {
    if (times_.empty()) return;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double t : sorted) sum += t;
    const auto at = [&](double q) { return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * sorted.size()))]; };
    const double frames = static_cast<double>(sorted.size());
    state.counters["sim_per_wall"] = frames * dt / wall_;
    state.counters["step_mean_us"] = sum / frames;
    state.counters["step_p50_us"] = at(0.5);
    state.counters["step_p99_us"] = at(0.99);
    state.counters["step_max_us"] = sorted.back();
    state.counters["allocs_per_frame"] = static_cast<double>(allocs_) / frames;
  }
  double MeanUs() const {
    double sum = 0;
    for (double t : times_) sum += t;
    return times_.empty() ? 0.0 : sum / static_cast<double>(times_.size());
  }

 private:
  std::vector<double> times_;
  double wall_ = 0;
  long allocs_ = 0;
};

void ReportWork(benchmark::State& state, const BattleWork& w, const BattlePeaks& p) {
  state.counters["hits"] = static_cast<double>(w.hits);
  state.counters["kills"] = static_cast<double>(w.kills);
  state.counters["spawns"] = static_cast<double>(w.spawns);
  state.counters["numbers"] = static_cast<double>(w.numbers);
  state.counters["saves"] = static_cast<double>(w.saves);
  state.counters["peak_tweens"] = static_cast<double>(p.tweens);
  state.counters["peak_pooled"] = static_cast<double>(p.pooledInUse);
  state.counters["peak_skill_objects"] = static_cast<double>(p.skillObjects);
}

// ---- S1

SoakBattle::Options SoakOptions(int64_t arg, const TempDir& dir) {
  return {.stores = arg == 0 ? SoakBattle::Stores::Null : SoakBattle::Stores::Device,
          .directory = dir.path(),
          .captureLog = false};
}

void BM_S1_Soak(benchmark::State& state) {
  const float seconds = static_cast<float>(600.0 * Scale());
  for (auto _ : state) {
    state.PauseTiming();
    // The 60 s check, recording.
    {
      TempDir dir("kelvaris-soak");
      SoakBattle check(SoakOptions(state.range(0), dir));
      BattleLog::SetMode(BattleLog::Mode::Recording);
      check.RunFor(60.0f);
      const BattleWork w = BattleWork::FromLog();
      state.counters["work_matches"] = w == SoakBattle::kWorkAt60s ? 1.0 : 0.0;
      state.counters["hash_low32"] = static_cast<double>(w.hash & 0xffffffffu);
      if (!(w == SoakBattle::kWorkAt60s)) state.SetLabel("at 60 s: " + w.ToString());
    }
    TempDir dir("kelvaris-soak");
    SoakBattle soak(SoakOptions(state.range(0), dir));
    BattleLog::SetMode(BattleLog::Mode::Counting);
    soak.RunFor(kWarmUp);
    BattleLog::SetMode(BattleLog::Mode::Counting);
    soak.peaks = {};
    state.ResumeTiming();
    StepTimes times;
    times.Run(static_cast<int64_t>(std::lround(seconds / SoakBattle::kDt)), [&] {
      soak.Step();
      return true;
    });
    state.PauseTiming();
    times.Report(state, SoakBattle::kDt);
    ReportWork(state, BattleWork::FromLog(), soak.peaks);
    BattleLog::SetMode(BattleLog::Mode::Off);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_S1_Soak)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(5)->Unit(benchmark::kSecond);

// ---- S2

std::map<std::pair<int64_t, int64_t>, double>& S2Costs() {
  static std::map<std::pair<int64_t, int64_t>, double> costs;
  return costs;
}

void BM_S2_Scaling(benchmark::State& state) {
  const float seconds = static_cast<float>(60.0 * Scale());
  const auto n = static_cast<int32_t>(state.range(0));
  const auto m = static_cast<int32_t>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    FieldBattle field({.dummies = n, .fields = m, .captureLog = false});
    BattleLog::SetMode(BattleLog::Mode::Counting);
    field.RunFor(static_cast<float>(std::max(2.0, kWarmUp * std::min(1.0, Scale()))));
    BattleLog::SetMode(BattleLog::Mode::Counting);
    field.peaks = {};
    state.ResumeTiming();
    StepTimes times;
    times.Run(static_cast<int64_t>(std::lround(seconds / FieldBattle::kDt)), [&] {
      field.Step();
      return true;
    });
    state.PauseTiming();
    times.Report(state, FieldBattle::kDt);
    ReportWork(state, BattleWork::FromLog(), field.peaks);
    S2Costs()[{n, m}] = times.MeanUs();
    BattleLog::SetMode(BattleLog::Mode::Off);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_S2_Scaling)
    ->ArgsProduct({{62, 250, 1000, 4000}, {0, 8, 32}})
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

// Least-squares slope of log y against log x.
double Exponent(const std::vector<std::pair<double, double>>& xy) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  int k = 0;
  for (const auto& [x, y] : xy) {
    if (!(x > 0 && y > 0)) continue;
    const double lx = std::log(x), ly = std::log(y);
    sx += lx;
    sy += ly;
    sxx += lx * lx;
    sxy += lx * ly;
    ++k;
  }
  const double d = k * sxx - sx * sx;
  return k > 1 && d != 0 ? (k * sxy - sx * sy) / d : 0.0;
}

void BM_S2_Fit(benchmark::State& state) {
  for (auto _ : state) {
  }
  std::vector<std::pair<double, double>> fields, bodies;
  for (const auto& [key, cost] : S2Costs()) {
    const auto [n, m] = key;
    if (m == 0) {
      bodies.emplace_back(static_cast<double>(n), cost);
    } else if (auto base = S2Costs().find({n, 0}); base != S2Costs().end()) {
      fields.emplace_back(static_cast<double>(n * m), cost - base->second);
    }
  }
  state.counters["exponent_fields"] = Exponent(fields);
  state.counters["exponent_bodies"] = Exponent(bodies);
}
BENCHMARK(BM_S2_Fit)->Iterations(1);

// ---- S3

void BM_S3_Royale(benchmark::State& state) {
  const int matches = std::max(1, static_cast<int>(std::lround(100 * Scale())));
  for (auto _ : state) {
    state.PauseTiming();
    {
      RoyaleBattle check({.captureLog = false});
      BattleLog::SetMode(BattleLog::Mode::Recording);
      check.Run();
      const BattleWork w = BattleWork::FromLog();
      state.counters["work_matches"] = w == RoyaleBattle::kWorkOfMatch ? 1.0 : 0.0;
      if (!(w == RoyaleBattle::kWorkOfMatch)) state.SetLabel("match: " + w.ToString());
    }
    StepTimes times;
    BattleWork total;
    BattlePeaks peaks;
    for (int i = 0; i < matches; ++i) {
      RoyaleBattle match({.seed = static_cast<uint64_t>(9 + i), .captureLog = false});
      BattleLog::SetMode(BattleLog::Mode::Counting);
      state.ResumeTiming();
      times.Run(1 << 20, [&] { return match.Step(); });
      state.PauseTiming();
      const BattleWork w = BattleWork::FromLog();
      total.hits += w.hits;
      total.kills += w.kills;
      total.spawns += w.spawns;
      total.numbers += w.numbers;
      total.saves += w.saves;
      peaks.tweens = std::max(peaks.tweens, match.peaks.tweens);
      peaks.pooledInUse = std::max(peaks.pooledInUse, match.peaks.pooledInUse);
      peaks.skillObjects = std::max(peaks.skillObjects, match.peaks.skillObjects);
    }
    times.Report(state, RoyaleBattle::kDt);
    ReportWork(state, total, peaks);
    BattleLog::SetMode(BattleLog::Mode::Off);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_S3_Royale)->Iterations(1)->Repetitions(5)->Unit(benchmark::kSecond);

}  // namespace
