// The network verifier against a loopback server: what each answer means, the pending status while a probe
// runs, and when it probes again.
#include "engine/net/NetworkVerifier.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Reachability.h"
#include "testing/engine/LoopbackServer.h"

namespace {

using engine::net::NetVerifyStatus;
using engine::net::NetworkVerifier;
using kelvaris::testing::LoopbackServer;

// Each test calls Make() to configure and attach a verifier, then Settle() to drive the engine
// until its probe ends. The raw verifier pointer belongs to its scene object, so after that object
// is destroyed it must not be used until Make() sets it again.
class NetworkVerifierTest : public ::testing::Test {
 protected:
  // The server outlives the engine, so the client closes its connections first.
  LoopbackServer server;
  engine::Engine eng;
  NetworkVerifier* verifier = nullptr;
  std::vector<NetVerifyStatus> changes;

  // A fatal assertion in SetUp keeps the test body from running without a server.
  void SetUp() override { ASSERT_TRUE(server.running()); }

  // The URL setting is stored before the component exists, so the verifier can't start on a stale
  // one. The handler is attached only after AddComponent returns, so the Pending entry the first
  // test expects has to come from a later step.
  void Make(const std::string& path) {
    eng.settings().Set(NetworkVerifier::kUrlSetting, server.Url(path));
    verifier = engine::SceneObject::Create("Verifier")->AddComponent<NetworkVerifier>();
    verifier->StatusChanged.Add([this](NetVerifyStatus s) { changes.push_back(s); });
  }
  // Steps frames of real time until the probe has answered.
  void Settle() {
    // One step runs before the loop, because probing() may still be false until a frame has
    // started the probe.
    eng.Step(0.05f);
    // The limit is wall-clock time, so a probe that hangs ends in the failed expectation below and
    // not in an endless loop.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (verifier->probing() && std::chrono::steady_clock::now() < end) {
      eng.Step(0.05f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(verifier->probing());
  }
};

TEST_F(NetworkVerifierTest, EachAnswerGivesItsStatus) {
  server.Answer("/ok", {204, "", "text/plain", {}});
  server.Answer("/portal", {200, "<html>sign in</html>", "text/html", {}});
  server.DropConnection("/drop");
  struct Case {
    const char* path;
    NetVerifyStatus status;
  };
  for (const Case& c : {Case{"/ok", NetVerifyStatus::Verified}, Case{"/portal", NetVerifyStatus::Mismatch},
                        Case{"/drop", NetVerifyStatus::Error}}) {
    SCOPED_TRACE(c.path);
    changes.clear();
    Make(c.path);
    Settle();
    // Comparing the whole list also rejects repeated or extra notifications.
    EXPECT_EQ(changes, (std::vector<NetVerifyStatus>{NetVerifyStatus::Pending, c.status}));
    // Without this the old verifier would stay in the scene, and its handler would go on writing
    // into changes during the next case.
    engine::Object::DestroyImmediate(verifier->gameObject());
  }
}

TEST_F(NetworkVerifierTest, OfflineIsZeroWithoutAProbeAndResumeOrTheIntervalProbesAgain) {
  server.Answer("/ok", {204, "", "text/plain", {}});
  eng.settings().Set(NetworkVerifier::kIntervalSetting, 1.0);
  engine::net::Reachability::Current().SetReachable(false);
  Make("/ok");
  eng.Step(0.05f);
  EXPECT_EQ(verifier->status(), NetVerifyStatus::Offline);
  EXPECT_EQ(server.RequestCount("/ok"), 0u);

  engine::net::Reachability::Current().SetReachable(true);
  // No frame is stepped between resuming and the Pending check, so resuming itself has to start
  // the probe.
  eng.SetPaused(true);
  eng.SetPaused(false);
  EXPECT_EQ(verifier->status(), NetVerifyStatus::Pending);
  Settle();
  EXPECT_EQ(verifier->status(), NetVerifyStatus::Verified);
  EXPECT_EQ(server.RequestCount("/ok"), 1u);

  // 21 steps of 0.05 make 1.05 s, just past the interval of 1.0 set above.
  for (int i = 0; i < 21; ++i) eng.Step(0.05f);
  Settle();
  EXPECT_EQ(server.RequestCount("/ok"), 2u);
  EXPECT_EQ(verifier->status(), NetVerifyStatus::Verified);
}

}  // namespace
