// Hooks added while the hooks of a phase run (systems made lazily inside a hook) take effect from
// the next run of that phase; the running hooks are neither moved nor run twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

TEST(EngineHooks, AddedDuringTheirPhaseRunFromTheNextFrame) {
  std::vector<std::string> log;
  engine::Engine eng;
  int added = 0;
  eng.AddHook(engine::Phase::Network, [&] {
    log.push_back("first");
    if (added++ == 0) {
      // Lower order: would sort before the running hook.
      eng.AddHook(engine::Phase::Network, [&] { log.push_back("early"); }, -10);
      eng.AddHook(engine::Phase::Network, [&] { log.push_back("late"); }, 10);
    }
    log.push_back("first-done");
  });
  eng.AddHook(engine::Phase::Network, [&] { log.push_back("second"); });
  eng.Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first-done", "second"}));
  log.clear();
  eng.Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "first", "first-done", "second", "late"}));
}

TEST(EngineHooks, RemovedBeforeItsFirstRun) {
  int runs = 0;
  engine::Engine eng;
  engine::Engine::HookId pending = 0;
  eng.AddHook(engine::Phase::Tweens, [&] {
    if (pending == 0) {
      pending = eng.AddHook(engine::Phase::Tweens, [&] { ++runs; });
      eng.RemoveHook(pending);
    }
  });
  eng.Step(0.1f);
  eng.Step(0.1f);
  EXPECT_EQ(runs, 0);
}

}  // namespace
