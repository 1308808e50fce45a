/*
 * Checks typed preferences against the plain store and the mirroring of ints into the player-data
 * store. The mirror target is the published MNData instance, so the second test follows its life:
 * none yet, created, destroyed, replaced. The plain store must receive the int in each of those
 * phases.
 */
#include "framework/LocalPrefsEx.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/player/MNData.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "framework/SecurePrefsEx.h"
#include "testing/GameTest.h"

namespace {

class LocalPrefsExTest : public kelvaris::testing::GameTest {};

TEST_F(LocalPrefsExTest, IntsAndTextsMissingVersusStored) {
  EXPECT_EQ(LocalPrefsEx::getInt("X", 7), 7);
  // A stored 0 must win over the default 7, so a missing key and a zero value stay distinct.
  LocalPrefsEx::setInt("X", 0);
  EXPECT_EQ(LocalPrefsEx::getInt("X", 7), 0);

  EXPECT_EQ(LocalPrefsEx::getString("T"), "");
  LocalPrefsEx::setString("T", "");
  // getString gives \"\" for a missing key and for a stored empty text; HasKey tells them apart.
  EXPECT_TRUE(plain->HasKey("T"));
  EXPECT_EQ(LocalPrefsEx::getString("T"), "");
  LocalPrefsEx::setString("T", "2024-01-02");
  EXPECT_EQ(LocalPrefsEx::getString("T"), "2024-01-02");

  // Writes wait for the store's next flush.
  EXPECT_EQ(plain->saveCount(), 0);
}

TEST_F(LocalPrefsExTest, IntWritesMirrorIntoTheLivePlayerDataStore) {
  LocalPrefsEx::setInt("AUTO_SKILL", 1);  // no store yet: the plain store only
  EXPECT_EQ(MNData::ins.get(), nullptr);
  EXPECT_EQ(plain->GetInt("AUTO_SKILL"), 1);

  engine::SceneObject* root = engine::SceneObject::Create("DontDestroyObject");
  MNData* data = root->AddComponent<MNData>();
  ASSERT_EQ(MNData::ins.get(), data);
  // The value written before this store existed is not copied in when it is created.
  EXPECT_TRUE(data->_userEtcData._keyValue.empty());

  LocalPrefsEx::setInt("AUTO_SKILL", 0);
  LocalPrefsEx::setInt("CAMERA_SHAKE", 1);
  LocalPrefsEx::setInt("AUTO_SKILL", 1);  // replaced in place, not appended
  LocalPrefsEx::setString("INIT_TIME", "x");
  SecurePrefsEx::setInt("SECURE_ONLY", 5);
  // Five writes leave two entries: AUTO_SKILL was replaced in place, and neither the string nor
  // the secure int is mirrored.
  ASSERT_EQ(data->_userEtcData._keyValue.size(), 2u);
  EXPECT_EQ(data->_userEtcData._keyValue[0]._key, "AUTO_SKILL");
  // The key-value list gives its values back as doubles, hence 1.0.
  EXPECT_EQ(data->_userEtcData.GetData("AUTO_SKILL"), 1.0);
  EXPECT_EQ(data->_userEtcData.GetData("CAMERA_SHAKE"), 1.0);
  EXPECT_EQ(plain->GetInt("AUTO_SKILL"), 1);

  // A restart destroys the store; later writes reach the plain store only.
  engine::Object::DestroyImmediate(root);
  EXPECT_EQ(MNData::ins.get(), nullptr);
  LocalPrefsEx::setInt("AUTO_SKILL", 9);
  EXPECT_EQ(plain->GetInt("AUTO_SKILL"), 9);

  // The next store's creation step replaces the published one.
  MNData* next = engine::SceneObject::Create("DontDestroyObject")->AddComponent<MNData>();
  EXPECT_EQ(MNData::ins.get(), next);
  LocalPrefsEx::setInt("AUTO_SKILL", 2);
  EXPECT_EQ(next->_userEtcData.GetData("AUTO_SKILL"), 2.0);
}

}  // namespace
