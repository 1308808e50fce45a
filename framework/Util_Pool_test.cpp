/*
 * Checks that Util's effects and area attacks come out of the object pool with the right parent,
 * place and scale, and that failed requests leave the pool's stock as it was. The fixture builds a
 * pool with one copy of each of two entries, so the free count of an entry, 1 or 0, tells whether
 * its copy is in use. The last test covers a preference flag and does not use the pool.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/effects/ColliderAttack.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/store/MemoryStore.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"
#include "testing/GameTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using kelvaris::Util;

class UtilPoolTest : public kelvaris::testing::GameTest {
 protected:
  UtilPoolTest() {
    engine::Resources::Register("FX_Heal", [](SceneObject&) {});
    engine::Resources::Register("ColliderAttack", [](SceneObject& root) { root.AddComponent<ColliderAttack>(); });
    SceneObject* obj = SceneObject::Create("ObjectPool");
    // The object is inactive while the pool component is added and is switched on once the pool
    // has its entries.
    obj->SetActive(false);
    pool = obj->AddComponent<MNObjectPool>(MNPool::Entries{std::make_shared<PooledObject>("FX_Heal", "", 1),
                                                           std::make_shared<PooledObject>("ColliderAttack", "", 1)});
    obj->SetActive(true);
  }

  // The name must be one of the fixture's entries, since the item found is used without a null
  // check.
  size_t Free(const char* name) const { return pool->GetPoolItem(name)->poolList.size(); }

  MNObjectPool* pool = nullptr;
};

TEST_F(UtilPoolTest, StartFxPlacesScalesAndActivatesAPooledEffect) {
  // An empty or unknown name takes nothing from the pool.
  EXPECT_EQ(Util::StartFX(Vector3(), Vector3::one(), "", 1, nullptr), nullptr);
  // The two refused names go through different overloads, so both are covered.
  EXPECT_EQ(Util::StartFX(Vector3(), "FX_Unknown", 1.0f, 1, nullptr), nullptr);
  EXPECT_EQ(Free("FX_Heal"), 1u);

  SceneObject* parent = SceneObject::Create("Unit");
  parent->transform()->SetPosition({10, 0, 0});
  SceneObject* fx = Util::StartFX({1, 2, 0}, "FX_Heal", 2.0f, -1, parent);
  ASSERT_NE(fx, nullptr);
  // The count falls from 1 to 0, which shows that the effect is the pool's own copy.
  EXPECT_EQ(Free("FX_Heal"), 0u);
  EXPECT_TRUE(fx->activeInHierarchy());
  EXPECT_EQ(fx->parent(), parent);
  EXPECT_EQ(fx->transform()->localPosition(), Vector3(1, 2, 0));  // local under a parent
  EXPECT_EQ(fx->transform()->localScale(), Vector3(-2, 2, 2));    // direction -1 mirrors

  pool->PushToPool("FX_Heal", fx);
  // The copy just returned is used again through the overload that takes a whole scale vector.
  // Here direction -1 must not mirror it, and the null parent must detach it from the unit.
  fx = Util::StartFX({3, 4, 5}, Vector3(1, 2, 3), "FX_Heal", -1, nullptr);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->parent(), nullptr);
  EXPECT_EQ(fx->transform()->position(), Vector3(3, 4, 5));  // world without one
  EXPECT_EQ(fx->transform()->localScale(), Vector3(1, 2, 3));
}

TEST_F(UtilPoolTest, AreaAttackComesFromThePoolAtItsPosition) {
  SceneObject* attack = Util::OnColliderAttack(nullptr, 1.5f, {4, 5, 0}, HitInfo{}, false, nullptr);
  ASSERT_NE(attack, nullptr);
  EXPECT_NE(attack->GetComponent<ColliderAttack>(), nullptr);
  EXPECT_EQ(attack->transform()->position(), Vector3(4, 5, 0));
  EXPECT_EQ(attack->transform()->localScale(), Vector3::one());
  EXPECT_EQ(Free("ColliderAttack"), 0u);

  // A pool whose "ColliderAttack" has no area-attack component keeps its copy.
  engine::LogCapture log;
  // Copies built from here on lack the component; the one armed above still has it.
  engine::Resources::Register("ColliderAttack", [](SceneObject&) {});
  pool->PushToPool("ColliderAttack", attack);
  pool->PopFromPool("ColliderAttack");  // the armed copy is in use; the next one is made bare
  EXPECT_EQ(Util::OnColliderAttackDuration(nullptr, 1, {}, HitInfo{}, true, nullptr, 0.5f, "FX_Heal", 1), nullptr);
  EXPECT_TRUE(log.Contains("no area-attack component"));
  // The count was 0 after the pop above, so 1 means that the unusable copy was pushed back.
  EXPECT_EQ(Free("ColliderAttack"), 1u);
}

// The stored value is compared with 1, so neither the default 0 nor another non-zero value such as
// 2 counts as bought.
TEST_F(UtilPoolTest, HalloweenPackFlagIsExactlyOne) {
  EXPECT_FALSE(Util::IsHalloweenPackBuy());
  LocalPrefsEx::setInt("HALLOWEEN_PACK_BUY", 2);
  EXPECT_FALSE(Util::IsHalloweenPackBuy());
  LocalPrefsEx::setInt("HALLOWEEN_PACK_BUY", 1);
  EXPECT_TRUE(Util::IsHalloweenPackBuy());
}

}  // namespace
