/*
 * Checks that the purchase service starts without prices and that the same instance, with a price
 * entered by hand, is still there after a scene load.
 */
#include "sdk/IAPManager.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace {

TEST(IAPManagerTest, OneServiceWithAnEmptyPriceMapThatSurvivesSceneLoads) {
  engine::Engine eng;
  engine::SceneManager::Register("Lobby", [] {});
  auto& iap = Zandrel::IAPManager::Instance();
  EXPECT_TRUE(iap.localizedPriceNameDic.empty());  // until the store answers
  iap.localizedPriceNameDic["kelvaris_growpack_100"] = "$14.99";
  engine::SceneManager::LoadScene("Lobby");
  // One frame passes before the instance is looked up again.
  eng.Step(0.02f);
  EXPECT_EQ(&Zandrel::IAPManager::Instance(), &iap);
  EXPECT_EQ(Zandrel::IAPManager::Instance().localizedPriceNameDic.at("kelvaris_growpack_100"), "$14.99");
}

}  // namespace
