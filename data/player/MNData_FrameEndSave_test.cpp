// Local saves coalesced to the end of the frame: one store per marked record, in order, before the
// stores commit; the follow-ups at once; nothing without marks; what a crash before the frame end loses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/units/HeroEntity.h"
#include "data/player/MNData.h"
#include "data/player/MNDummyData.h"
#include "data/player/NewUserData.h"
#include "data/player/SSRelicsData.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/tween/Tween.h"
#include "flow/MNGame.h"
#include "framework/SecurePrefsEx.h"
#include "testing/GameTest.h"

namespace {

constexpr int32_t kUid = 77;

class MNDataFrameEndSaveTest : public kelvaris::testing::GameTest {
 protected:
  MNDataFrameEndSaveTest() : GameTest({.player = Player::SignedIn, .uid = kUid}) {
    Frames(1);
    secure->ClearWrites();
  }

  // The secure store's operations since the last look: record keys without the user id, "commit" for a save.
  std::vector<std::string> TakeWrites() {
    std::vector<std::string> out;
    const std::string uid = std::to_string(kUid);
    for (const engine::StoreWrite& w : secure->writes()) {
      if (w.kind == engine::StoreWrite::Kind::Save) {
        out.push_back("commit");
      } else if (w.kind == engine::StoreWrite::Kind::Set && w.key.ends_with(uid)) {
        out.push_back(w.key.substr(0, w.key.size() - uid.size()));
      }
    }
    secure->ClearWrites();
    return out;
  }
  using Writes = std::vector<std::string>;
};

TEST_F(MNDataFrameEndSaveTest, AFieldOfKillsStoresEachRecordOnceInOrderBeforeTheCommit) {
  for (int kill = 0; kill < 62; ++kill) {
    data->userData.gold += 10;
    data->SaveLocalAtFrameEnd(DataType::Relics);
    data->SaveLocalAtFrameEnd(DataType::Skill);
    data->SaveLocalAtFrameEnd(DataType::User);
  }
  EXPECT_EQ(data->MarkedRecords(), DataType::Relics | DataType::Skill | DataType::User);
  EXPECT_EQ(TakeWrites(), Writes{}) << "nothing stored before the frame ends";

  Frames(1);
  EXPECT_EQ(TakeWrites(), (Writes{"SS_USER_RELICS_DATA", "SS_USER_SKILL_DATA", "SS_USER_DATA", "commit"}));
  EXPECT_EQ(data->MarkedRecords(), DataType::ESSENTIAL);
  EXPECT_EQ(data->oriUserData->gold, data->userData.gold) << "the last change of the frame is stored";

  Frames(3);
  EXPECT_EQ(TakeWrites(), Writes{}) << "frames without marks store nothing";

  // A mask marks each of its records; the order is the step's, not the caller's.
  data->SaveLocalAtFrameEnd(DataType::User | DataType::Time | DataType::Relics);
  Frames(1);
  EXPECT_EQ(TakeWrites(), (Writes{"SS_USER_RELICS_DATA", "SS_USER_DATA", "SS_TIME_DATA", "commit"}));
}

TEST_F(MNDataFrameEndSaveTest, RecordSavesReachTheBattleLogOncePerFrame) {
  BattleLog::SetMode(BattleLog::Mode::Counting);
  for (int kill = 0; kill < 24; ++kill) data->SaveLocalAtFrameEnd(DataType::Relics | DataType::Skill | DataType::User);
  Frames(1);
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::RecordSave), 3);
  BattleLog::SetMode(BattleLog::Mode::Off);
}

TEST_F(MNDataFrameEndSaveTest, TheRelicTablesAndTheHerosEffectChangeAtOnce) {
  MNGame* game = engine::SceneObject::Create("MNGame")->AddComponent<MNGame>();
  HeroEntity* hero = engine::SceneObject::Create("Hero")->AddComponent<HeroEntity>();
  hero->_goRelics17Fx = engine::SceneObject::Create("Relics17Fx", hero->gameObject());
  hero->_goRelics17Fx->SetActive(false);
  game->_heroEntity = hero;
  auto relic = std::make_shared<SSRelicsData>();
  relic->idx = 17;
  relic->lv = 2;
  data->relicsData.relics = {relic};
  data->relicsData.slot1 = {relic};

  data->SaveLocalAtFrameEnd(DataType::Relics);
  EXPECT_EQ(data->relicsData.tempDic.count(17), 1u) << "later hits in the frame see the new relic";
  EXPECT_TRUE(hero->_goRelics17Fx->activeSelf());
  hero->_goRelics17Fx->SetActive(false);
  EXPECT_EQ(TakeWrites(), Writes{});
  Frames(1);
  EXPECT_EQ(TakeWrites(), (Writes{"SS_USER_RELICS_DATA", "commit"}));
  EXPECT_FALSE(hero->_goRelics17Fx->activeSelf()) << "the store at frame end does not refresh again";
}

TEST_F(MNDataFrameEndSaveTest, TheFirstMarkInsideALaterFramePhaseIsStoredInItsOwnFrame) {
  // A coin landing marks from a tween callback, while the engine runs its hooks.
  engine::tween::NewSequence().InsertCallback(0.0f, [this] { data->SaveLocalAtFrameEnd(DataType::User); });
  Frames(1);
  EXPECT_EQ(TakeWrites(), (Writes{"SS_USER_DATA", "commit"}));
}

TEST_F(MNDataFrameEndSaveTest, AnyStoreOfARecordClearsItsMark) {
  data->SaveLocalAtFrameEnd(DataType::User | DataType::Skill);
  data->SaveUserDataLocal();  // a caller that saves at once
  EXPECT_EQ(TakeWrites(), Writes{"SS_USER_DATA"});
  Frames(1);
  EXPECT_EQ(TakeWrites(), (Writes{"SS_USER_SKILL_DATA", "commit"}));
}

TEST_F(MNDataFrameEndSaveTest, ACrashBeforeTheFrameEndLosesOnlyThatFrame) {
  data->userData.gold = 500;
  data->SaveLocalAtFrameEnd(DataType::User);
  Frames(1);
  ASSERT_EQ(TakeWrites(), (Writes{"SS_USER_DATA", "commit"}));

  // The next frame's kill marks the record; the process dies before that frame ends.
  data->userData.gold = 900;
  data->SaveLocalAtFrameEnd(DataType::User);
  EXPECT_EQ(TakeWrites(), Writes{}) << "nothing after the last commit: the device keeps the earlier frame";
  auto device = SecurePrefsEx::getClass<NewUserData>(MNData::DeviceKey(MNData::kUserDataKey));
  ASSERT_TRUE(device);
  EXPECT_EQ(device->gold, 500);
}

TEST_F(MNDataFrameEndSaveTest, AnOpponentsStoreSavesAtOnce) {
  MNDummyData* opponent = engine::SceneObject::Create("Opponent")->AddComponent<MNDummyData>();
  opponent->SaveLocalAtFrameEnd(DataType::Relics | DataType::User);
  EXPECT_EQ(opponent->MarkedRecords(), DataType::ESSENTIAL);
  Frames(1);
  EXPECT_EQ(TakeWrites(), Writes{});
}

}  // namespace
