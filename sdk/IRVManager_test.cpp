// The verifier's status for the arena lobby: 0 without a verifier, the verifier's value with one, and its
// status changes heard from the start.
#include "sdk/IRVManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/net/NetworkVerifier.h"
#include "testing/GameTest.h"

namespace {

using engine::net::NetVerifyStatus;
using engine::net::NetworkVerifier;

class IRVManagerTest : public kelvaris::testing::GameTest {};

TEST_F(IRVManagerTest, TheStatusIsTheVerifiersAndOfflineWithoutOne) {
  EXPECT_EQ(IRVManager::Instance().CurrentNetStatus(), 0);

  auto* verifier = engine::SceneObject::Create("Verifier")->AddComponent<NetworkVerifier>();
  IRVManager::Instance().reachabilityVerifier = verifier;
  Frames(1);  // both start; no address is set, so nothing can be verified
  EXPECT_EQ(IRVManager::Instance().CurrentNetStatus(), static_cast<int32_t>(NetVerifyStatus::Error));
  EXPECT_EQ(verifier->StatusChanged.Count(), 1u);  // the manager's handler

  eng.settings().Set(NetworkVerifier::kUrlSetting, fixture.ApiUrl("net_verify"));
  verifier->Verify();
  EXPECT_EQ(IRVManager::Instance().CurrentNetStatus(), static_cast<int32_t>(NetVerifyStatus::Pending));
  engine::Object::DestroyImmediate(IRVManager::Instance().gameObject());
  EXPECT_EQ(verifier->StatusChanged.Count(), 0u);
}

}  // namespace
