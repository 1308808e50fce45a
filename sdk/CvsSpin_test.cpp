/*
 * Spins the wheel with scripted random draws and checks the chosen slot, the timing and the
 * resting angle. The Wheel helper builds the panel, records both callbacks and advances the engine
 * in small steps. A weighted spin uses two draws in a fixed order, first the slot and then the
 * place inside its sector, and the scripts follow that order.
 */
#include "sdk/CvsSpin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "testing/engine/UiBuild.h"
#include "testing/engine/UiDriver.h"

using kelvaris::testing::MakeRect;
using kelvaris::testing::UiDriver;
using Zandrel::CvsSpin;

namespace {

// Canvas > Spin (the panel) > Wheel, BtnStart, BtnClose; eight equal slots unless told otherwise.
struct Wheel {
  // Declared first, so the engine exists before the other members and is destroyed after them.
  engine::Engine eng;
  engine::Random random;
  CvsSpin* spin = nullptr;
  engine::Transform* img = nullptr;
  UiDriver ui;
  std::vector<int32_t> started;
  std::vector<int32_t> results;

  explicit Wheel(std::vector<float> weights = std::vector<float>(8, 1.0f)) {
    auto* canvas = engine::SceneObject::CreateUI("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* panel = MakeRect("Spin", canvas, {800, 800});
    // Inactive while the fields are filled in: the activation at the end runs Awake, which needs
    // the weights and buttons in place.
    panel->SetActive(false);
    auto* wheel = MakeRect("Wheel", panel, {500, 500}, {0, 100});
    img = wheel->transform();
    auto button = [&](const char* name, engine::Vector2 at) {
      auto* o = MakeRect(name, panel, {200, 80}, at);
      o->AddComponent<engine::ui::Image>();
      return o->AddComponent<engine::ui::Button>();
    };
    auto* start = button("BtnStart", {0, -250});
    auto* close = button("BtnClose", {300, 350});
    spin = panel->AddComponent<CvsSpin>();
    spin->_tsSpinImg = img;
    spin->_btnStart = start;
    spin->_btnClose = close;
    spin->_percentValue = std::move(weights);
    spin->random = &random;
    spin->AddStartCallBack([this](int32_t i) { started.push_back(i); });
    spin->AddResultCallBack([this](int32_t i) { results.push_back(i); });
    // A tilted start makes the reset visible: activation must bring the 40 degrees back to 0.
    img->SetLocalEulerAngles({0, 0, 40});
    panel->SetActive(true);
  }

  void Seconds(float s) {
    // 0.7 seconds make 14 steps. Rounding keeps a quotient slightly below a whole number from
    // losing a step.
    for (int i = 0; i < static_cast<int>(std::lround(s / 0.05f)); ++i) eng.Step(0.05f);
  }
  float Z() const { return img->localEulerAngles().z; }
};

TEST(CvsSpin, RandIdxTakesTheFirstRangeHoldingTheDraw) {
  Wheel w(std::vector<float>{1.0f, 1.0f});
  EXPECT_FLOAT_EQ(w.spin->_totalSumPercent, 2.0f);
  // With a sum of 2, these draws hit the shared border, the upper end and the lower end.
  w.random.ScriptFloats({1.0f, 2.0f, 0.0f});
  EXPECT_EQ(w.spin->RandIdx(), 0);  // r = 1 ends slot 0's range and starts slot 1's
  EXPECT_EQ(w.spin->RandIdx(), 1);
  EXPECT_EQ(w.spin->RandIdx(), 0);

  Wheel empty(std::vector<float>{});
  // Without weights the method returns before drawing, so no script is needed.
  EXPECT_EQ(empty.spin->RandIdx(), 0);
}

// One end of the range that StartSpin draws from, with the angle it must lead to.
struct LandingCase {
  float scriptedF;  // clamped into the slot's range by the scripted source
  float landing;    // degrees past the third full turn
};

class CvsSpinLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(CvsSpinLanding, SlotThreeWindsUpThenStopsInsideItsSector) {
  Wheel w;
  EXPECT_FLOAT_EQ(w.Z(), 0.0f) << "enabling resets the wheel";
  // Eight unit weights put 3.5 inside slot 3's range of 3 to 4; the second value is the draw for
  // the position.
  w.random.ScriptFloats({3.5f, GetParam().scriptedF});
  ASSERT_TRUE(w.ui.Click("Canvas/Spin/BtnStart"));
  EXPECT_TRUE(w.spin->_isRotating);
  EXPECT_EQ(w.started, std::vector<int32_t>{3});

  w.Seconds(0.7f);
  // -14 degrees reads back as 360 - 14 = 346.
  EXPECT_NEAR(w.Z(), 346.0f, 0.05f) << "the -14 degree wind-up";
  // Taps while rotating change nothing.
  ASSERT_TRUE(w.ui.Click("Canvas/Spin/BtnStart"));
  ASSERT_TRUE(w.ui.Click("Canvas/Spin/BtnClose"));
  EXPECT_TRUE(w.ui.IsShown("Canvas/Spin"));
  EXPECT_EQ(w.started.size(), 1u);

  w.Seconds(2.0f);
  // 2.7 seconds have passed, while the two cases end at about 3.08 and 3.20 seconds; the next 0.6
  // seconds cover both.
  EXPECT_TRUE(w.results.empty()) << "the main spin lasts 2 + f seconds";
  w.Seconds(0.6f);
  EXPECT_EQ(w.results, std::vector<int32_t>{3});
  EXPECT_FALSE(w.spin->_isRotating);
  EXPECT_NEAR(w.Z(), GetParam().landing, 0.05f);

  w.Seconds(1.0f);
  // Another second without a second result shows that the spin reports once.
  EXPECT_EQ(w.results.size(), 1u);
  ASSERT_TRUE(w.ui.Click("Canvas/Spin/BtnClose"));
  EXPECT_FALSE(w.ui.IsShown("Canvas/Spin"));
  // Hiding and showing again runs OnEnable, which clears the resting angle.
  w.spin->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(w.Z(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Edges, CvsSpinLanding,
                         ::testing::Values(LandingCase{0.0f, 135.36f}, LandingCase{1.0f, 179.64f}));

TEST(CvsSpin, NoWeightsSpinsToSlotZero) {
  Wheel w(std::vector<float>{});
  // One value is enough, since the slot needs no draw here. It is clamped to 1/8 - 0.001 = 0.124,
  // and the spin ends after 0.7 + 2.124 seconds, within the 3 stepped below.
  w.random.ScriptFloats({0.5f});
  w.spin->OnClickStart();
  w.Seconds(3.0f);
  EXPECT_EQ(w.results, std::vector<int32_t>{0});
  EXPECT_NEAR(w.Z(), 44.64f, 0.05f);  // the far edge of slot 0
}

}  // namespace
