#pragma once
// GameFixture as a GoogleTest fixture: a test class derives from GameTest, passes its options, and reads
// the engine, stores, clocks, log, server client, records and spec under their short names.
//
//   class MNDataSaveTest : public kelvaris::testing::GameTest {
//    protected:
//     MNDataSaveTest() : GameTest({.player = Player::SignedIn}) {}
//   };
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "testing/GameFixture.h"

namespace kelvaris::testing {

class GameTest : public ::testing::Test {
 protected:
  using Backend = GameFixture::Backend;
  using Options = GameFixture::Options;
  using Player = GameFixture::Player;
  using Scenes = GameFixture::Scenes;
  using Spec = GameFixture::Spec;
  static constexpr float kFrame = GameFixture::kFrame;

  GameTest() : GameTest(Options{}) {}
  explicit GameTest(Options options) : fixture(std::move(options)) {}

  // A development server that did not start fails the case before its body runs.
  void SetUp() override {
    if (fixture.hasServer()) {
      ASSERT_TRUE(fixture.serverRunning()) << "the development server did not start";
    }
  }

  void Frames(int n, float dt = kFrame) { fixture.Frames(n, dt); }
  // As GameFixture::Pump, failing the case on time out.
  void Pump(const std::function<bool()>& done, float dt = kFrame) {
    EXPECT_TRUE(fixture.Pump(done, dt)) << "timed out";
  }

  // As GameFixture::Settle, failing the case on time out.
  void Settle(int frames = 5, float dt = kFrame) { EXPECT_TRUE(fixture.Settle(frames, dt)) << "timed out"; }

  GameFixture fixture;
  engine::Engine& eng = fixture.eng();
  std::shared_ptr<engine::MemoryPlainStore> plain = fixture.plain();
  std::shared_ptr<engine::MemorySecureStore> secure = fixture.secure();
  engine::ScopedClocks& clocks = fixture.clocks();
  engine::LogCapture& log = fixture.log();
  NetworkManager* nm = fixture.nm();
  MNData* data = fixture.data();
  SpecDataManager* spec = fixture.spec();
};

}  // namespace kelvaris::testing
