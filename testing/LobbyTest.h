#pragma once
// LobbyFixture as a GoogleTest fixture: a screen test derives from LobbyTest and passes its seed.
//
//   class ShopTest : public kelvaris::testing::LobbyTest {
//    protected:
//     ShopTest() : LobbyTest({.player = {.jewel = 3000}}) {}
//   };
#include <gtest/gtest.h>

#include <utility>

#include "testing/LobbyFixture.h"

namespace kelvaris::testing {

class LobbyTest : public ::testing::Test {
 protected:
  using Options = LobbyFixture::Options;

  LobbyTest() : LobbyTest(Options{}) {}
  explicit LobbyTest(Options options) : lobby(std::move(options)) {}

  LobbyFixture lobby;
  engine::LogCapture& log = lobby.game().log();
  MNData& data = lobby.data();
};

}  // namespace kelvaris::testing
