/*
 * Checks how the setting selects a mode, and that Auto mode caches the probe's answer until the
 * frame changes.
 */
#include "engine/net/Reachability.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace engine;
using namespace engine::net;

TEST(Reachability, ModeFromSettingsAndSwitchedByTests) {
  struct Case {
    const char* setting;
    ReachabilityMode mode;
  } cases[] = {{nullptr, ReachabilityMode::Reachable},
               {"reachable", ReachabilityMode::Reachable},
               {"offline", ReachabilityMode::NotReachable},
               {"auto", ReachabilityMode::Auto}};
  for (const auto& c : cases) {
    Settings s;
    if (c.setting) s.Set("net.reachability", c.setting);
    // The mode is read in the constructor, so each case needs its own engine, built after the
    // setting is stored.
    Engine eng(s);
    EXPECT_EQ(Reachability::Current().mode(), c.mode) << (c.setting ? c.setting : "default");
  }
  Engine eng;
  EXPECT_TRUE(Reachability::IsReachable());
  Reachability::Current().SetReachable(false);
  EXPECT_FALSE(Reachability::IsReachable());
}

TEST(Reachability, AutoAsksTheProbeAtMostOncePerFrame) {
  Engine eng;
  auto& r = Reachability::Current();
  int asked = 0;
  bool up = false;
  // The lambda captures by reference, so changing up later changes what the next real probe
  // returns.
  r.SetProbe([&] {
    ++asked;
    return up;
  });
  r.SetMode(ReachabilityMode::Auto);
  EXPECT_FALSE(r.reachable());
  up = true;
  EXPECT_FALSE(r.reachable());  // same frame: the first answer
  EXPECT_EQ(asked, 1);
  // Stepping moves the frame count on, which makes the cached answer stale.
  eng.Step(1.0f / 60.0f);
  EXPECT_TRUE(r.reachable());
  EXPECT_EQ(asked, 2);
}
