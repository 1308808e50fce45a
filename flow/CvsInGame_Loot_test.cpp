// The HUD's loot traffic in the battle scene: the pieces each call schedules and what their landings
// credit, the equipment drop and its sale on a full storage, the count-ups, the Gold-stage title and the
// ad-gold offer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/loot/DropCoin.h"
#include "battle/loot/DropEqItem.h"
#include "battle/loot/UIDropJewel.h"
#include "battle/loot/UI_DropPetStone.h"
#include "data/player/DataType.h"
#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSink.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "framework/LanguageManager.h"
#include "framework/MNObjectPool.h"
#include "framework/MNSound.h"
#include "framework/Util.h"
#include "online/ConfigRecords.h"
#include "screens/CvsInven.h"
#include "testing/BattleScene.h"
#include "testing/SampleContent.h"
#include "ui_kit/UIFade.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using engine::audio::AudioEvent;
using engine::audio::AudioSink;
using kelvaris::testing::BattleScene;

// The count runs on from earlier sounds, so the tests compare it before and after a step.
int Sounds(const char* name) { return AudioSink::Current().Count(name, AudioEvent::Kind::OneShot); }

class CvsInGameLootTest : public ::testing::Test {
 protected:
  // Builds what the loot code looks up: a pool template per piece type, texts, a UI camera,
  // counters with their icons, the fade cover, the wave title, the offer and the sound manager.
  CvsInGameLootTest() {
    // Resting pieces: each lands at its time-out, in spawn order.
    scene.AddTemplate(*scene.objectPool, DropCoin::kPoolName,
                      [](SceneObject& r) { r.AddComponent<DropCoin>()->_duration = 1.0f; });
    scene.AddTemplate(*scene.objectPool, UIDropJewel::kPoolName, [](SceneObject& r) { r.AddComponent<UIDropJewel>(); });
    scene.AddTemplate(*scene.objectPool, UI_DropPetStone::kPoolName,
                      [](SceneObject& r) { r.AddComponent<UI_DropPetStone>()->_duration = 1.0f; });
    scene.AddTemplate(*scene.objectPool, DropEqItem::kWorldPoolName,
                      [](SceneObject& r) { r.AddComponent<DropEqItem>(); });
    scene.AddTemplate(*scene.objectPool, DropEqItem::kUiPoolName,
                      [](SceneObject& r) { r.AddComponent<DropEqItem>()->_isUI = true; });
    SceneObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    // The full-storage message and the word after the Gold-stage total are read from these texts.
    scene.spec->SetServerLanguageData(kelvaris::testing::SampleTexts());

    // A second camera next to the battle one; ToHudPosition needs both.
    hud->_uiCam = SceneObject::Create("UICamera")->AddComponent<engine::render::Camera>();
    hud->_txtGold = Label("TxtGold");
    hud->_txtJewel = Label("TxtJewel");
    hud->_tsGold = SceneObject::CreateUI("Gold", hud->gameObject())->transform();
    hud->_tsJewel = SceneObject::CreateUI("Jewel", hud->gameObject())->transform();
    hud->_tsGold->SetPosition({0.0f, 30.0f, 0.0f});
    hud->_tsJewel->SetPosition({0.0f, 30.0f, 0.0f});
    hud->_imgFade = SceneObject::Create("Fade")->AddComponent<engine::render::SpriteRenderer>();
    scene.game->_txtWave = Label("TxtWave");
    SceneObject* offer = SceneObject::CreateUI("AdsCoinBtn", hud->gameObject());
    offer->AddComponent<engine::ui::CanvasGroup>();
    hud->_goAdsCoinBtn = offer->AddComponent<UIFade>();
    offer->SetActive(false);

    // EXPECT and not ASSERT, because the fatal form returns from the function and cannot be used
    // in a constructor.
    EXPECT_TRUE(engine::audio::AudioClips::LoadListFile(std::string(KELVARIS_SOURCE_DIR) + "/content/sounds.list"));
    SceneObject* soundObj = SceneObject::Create("MNSound");
    // Kept inactive until _cloneAudio is set, so whatever MNSound does on activation finds its
    // source in place.
    soundObj->SetActive(false);
    soundObj->AddComponent<MNSound>()->_cloneAudio =
        SceneObject::Create("Eff", soundObj)->AddComponent<engine::audio::AudioSource>();
    soundObj->SetActive(true);
  }

  engine::ui::Text* Label(const char* name) {
    return SceneObject::CreateUI(name, hud->gameObject())->AddComponent<engine::ui::Text>();
  }
  // The live pieces of a pool under parent.
  template <class T>
  std::vector<T*> Flying(SceneObject* parent) const {
    std::vector<T*> out;
    for (int i = 0; i < parent->childCount(); ++i) {
      SceneObject* child = parent->GetChild(i);
      // Inactive children are left out, so a piece that has been switched off is not counted as
      // flying. Only direct children are searched.
      if (T* piece = child->GetComponent<T>(); piece && child->activeSelf()) out.push_back(piece);
    }
    return out;
  }

  // Must stay the first member: hud and data below are initialised from it, and the constructor
  // body uses them.
  BattleScene scene;
  CvsInGame* hud = scene.hud;
  MNData* data = scene.data;
};

// Both cases use the same scripted roll, so the boss factors show up alone: with a kill amount A
// the normal kill pays 3 x A and the boss 30 x 4A = 120 x A.
TEST_F(CvsInGameLootTest, EveryCoinCarriesTheWholeKillAmountAndABossTenTimesThePieces) {
  struct Case {
    bool boss;
    int32_t pieces;
    int64_t each;  // times the kill amount
  };
  const int64_t amount = data->GetEnemyDropCoinCnt();
  ASSERT_GT(amount, 0);
  for (const Case& c : {Case{false, 3, 1}, Case{true, 30, 4}}) {
    SCOPED_TRACE(c.boss);
    hud->goldAdds.clear();
    const int64_t before = data->GetGold();
    scene.random().ScriptInts({3});  // the 2..4 roll
    hud->CreateCoin({1.0f, 2.0f, 0.0f}, c.boss, 0);
    // Long enough for the last of the thirty boss coins to spawn, fly its second and land, and for
    // the count-up to finish.
    scene.RunFor(8.0f);
    // The list checks the amount of each landing, which the balance alone could not tell from a
    // split amount.
    EXPECT_EQ(hud->goldAdds, std::vector<int64_t>(static_cast<size_t>(c.pieces), amount * c.each));
    EXPECT_EQ(data->GetGold() - before, amount * c.each * c.pieces);
    EXPECT_EQ(hud->_txtGold->text(), kelvaris::Util::GetThousandCommaText(data->GetGold()));
  }
}

TEST_F(CvsInGameLootTest, PiecesSpawnAtTheirSpacingWhereTheCameraIsAtSpawn) {
  const Vector3 kill(1.0f, 2.0f, 0.0f);
  // Repeats the conversion of ToHudPosition and reads the cameras at each call, so the expected
  // spot moves with the battle camera.
  auto hudPos = [&] {
    const Vector3 p = hud->_uiCam->ScreenToWorldPoint(scene.camera->WorldToScreenPoint(kill));
    return Vector3(p.x, p.y, 0.0f);
  };
  const int flyBefore = Sounds("kv_sfx_common_coin_fly");
  hud->CreateCoin(kill, false, 2);
  // The first piece has a delay of zero, so one step is enough to bring it out.
  scene.Step();
  const std::vector<DropCoin*> first = Flying<DropCoin>(hud->gameObject());
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]->transform()->position(), hudPos());

  // The battle camera shakes before the second piece: it starts where the kill shows now.
  scene.camera->transform()->SetPosition(scene.camera->transform()->position() + Vector3(0.5f, 0.0f, 0.0f));
  scene.RunFor(0.08f);
  EXPECT_EQ(Flying<DropCoin>(hud->gameObject()).size(), 1u) << "the second piece waits 0.12 s";
  scene.RunFor(0.04f);
  const std::vector<DropCoin*> coins = Flying<DropCoin>(hud->gameObject());
  ASSERT_EQ(coins.size(), 2u);
  // The order of the children is not relied on; the second coin is whichever is not the first.
  DropCoin* second = coins[0] == first[0] ? coins[1] : coins[0];
  EXPECT_EQ(second->transform()->position(), hudPos());
  // Shows that the camera shift was large enough to matter; without it the check above could pass
  // with a position taken at the kill.
  EXPECT_NE(second->transform()->position(), first[0]->transform()->position());
  EXPECT_EQ(Sounds("kv_sfx_common_coin_fly") - flyBefore, 2);

  // Pet stones only fly: nothing is credited on their landing.
  const int64_t gold = data->GetGold();
  const int32_t stones = data->GetPetStone();
  hud->CreatePetStone({0.0f, 0.0f, 0.0f}, 5);
  for (int i = 0; i < 9; ++i) scene.Step();  // 0.16 s on the pieces' clock
  // The fifth stone waits four spacings and is not out yet.
  EXPECT_EQ(Flying<UI_DropPetStone>(hud->gameObject()).size(), 4u);
  scene.RunFor(8.0f);
  EXPECT_EQ(data->GetPetStone(), stones);
  EXPECT_EQ(data->GetGold() - gold, 2 * data->GetEnemyDropCoinCnt());
}

TEST_F(CvsInGameLootTest, OneJewelPieceCarriesTheCountTheOthersOnlyShow) {
  struct Case {
    int32_t cnt, aniCnt;
    std::vector<int32_t> landings;
  };
  // Zero pieces means the default of four, with the count on index 3. A count of 0 still flies all
  // its pieces, and extra pieces after the carrier land with 0.
  const Case cases[] = {
      {50, 0, {0, 0, 0, 50}},
      {0, 5, {0, 0, 0, 0, 0}},
      {50, 2, {0, 50}},  // fewer than four: the last one carries it
      {50, 6, {0, 0, 0, 50, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aniCnt);
    hud->jewelAdds.clear();
    const int32_t before = data->GetJewel();
    const int gets = Sounds("kv_sfx_common_coin_get");
    hud->CreateJewel(c.cnt, {0.0f, 0.0f, 0.0f}, c.aniCnt);
    scene.Step();
    // Looked up under the inventory canvas, where SpawnJewel puts its pieces; coins are looked up
    // under the HUD.
    EXPECT_EQ(Flying<UIDropJewel>(scene.inven->gameObject()).size(), 1u) << "parented to the menu canvas";
    scene.RunFor(8.0f);
    // Landing order is spawn order here: every piece times out after the same flight.
    EXPECT_EQ(hud->jewelAdds, c.landings);
    EXPECT_EQ(data->GetJewel() - before, c.cnt);
    // Every landing plays the sound, including those that credit 0.
    EXPECT_EQ(Sounds("kv_sfx_common_coin_get") - gets, static_cast<int>(c.landings.size()));
  }
}

TEST_F(CvsInGameLootTest, AKeptDropFliesAndAFullStorageSellsIt) {
  data->CreateRandomItem(false, false, 0);
  const int32_t owned = data->GetStorageCnt();
  // Clears the marks left by the setup, so the check after the drop sees only what CreateRandItem
  // marked.
  data->SaveMarkedRecords();

  int64_t pops = BattleLog::Count(BattleLog::Kind::PoolPop);
  hud->CreateRandItem({1.0f, 0.0f, 0.0f}, false, false);
  EXPECT_EQ(data->GetStorageCnt(), owned + 1);
  EXPECT_EQ(data->MarkedRecords(), DataType::Item);
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::PoolPop) - pops, 1) << "the resting icon";
  data->SaveMarkedRecords();

  // At the limit: the message, the item's price in gold, both records, no fly-in.
  ConfigData limit;
  limit.key = "storage_max";
  // The limit is set to the number of items held now, so the next one no longer fits.
  limit.value = std::to_string(data->GetStorageCnt());
  data->itemData.storageMax = 0;
  data->SetConfig({limit});
  ASSERT_TRUE(data->IsMaxStorage());
  const int64_t gold = data->GetGold();
  pops = BattleLog::Count(BattleLog::Kind::PoolPop);
  // The same seed is set again further down. The second CreateRandomItem call with the same
  // arguments then rolls the same item, which gives the price the sale must have paid.
  scene.random().SetSeed(7);
  hud->CreateRandItem({1.0f, 0.0f, 0.0f}, false, false);
  EXPECT_TRUE(scene.log().Contains("Equipment storage is full."));
  EXPECT_EQ(data->GetStorageCnt(), owned + 1);
  EXPECT_EQ(data->MarkedRecords(), DataType::User | DataType::Item);
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::PoolPop), pops) << "no fly-in";
  // No step has run since the sale, so the label shows the new balance at once instead of counting
  // up.
  EXPECT_EQ(hud->_txtGold->text(), kelvaris::Util::GetThousandCommaText(data->GetGold()));
  scene.random().SetSeed(7);
  const int32_t price = data->GetItemPrice(*data->CreateRandomItem(true, false, -1));
  EXPECT_GT(price, 0);
  EXPECT_EQ(data->GetGold() - gold, price);
}

TEST_F(CvsInGameLootTest, ASecondCreditRestartsTheCountUpFromTheNewRestValue) {
  data->userData.gold = 1000;
  // Brings the label and its rest value to 1000 before the first credit.
  hud->RefreshPrice(true, true);
  hud->AddGold(400);
  EXPECT_EQ(data->MarkedRecords(), DataType::User) << "stored at the frame's end";
  scene.RunFor(0.1f);
  // Erasing the character at index 1 removes the comma, turning "1,234" into 1234. This holds only
  // for four-digit values, which all the amounts here are.
  const int64_t shown = std::stoll(std::string(hud->_txtGold->text()).erase(1, 1));
  EXPECT_GT(shown, 1000);
  EXPECT_LT(shown, 1400);
  // The rest value is already the new balance while the label is still on its way there.
  EXPECT_EQ(hud->_goldTempCnt, 1400);

  hud->AddGold(600);
  // The first count-up is gone: from here on the label only climbs from the rest value to the new balance.
  int64_t last = 1400;
  for (int i = 0; i < 21; ++i) {
    scene.Step();
    const int64_t now = std::stoll(std::string(hud->_txtGold->text()).erase(1, 1));
    // A surviving first count-up would write values below 1400 and make the label fall back.
    EXPECT_GE(now, last);
    last = now;
  }
  EXPECT_EQ(hud->_txtGold->text(), "2,000");
  EXPECT_EQ(data->GetGold(), 2000);

  // A zero credit still counts up, saves and plays; nothing reaches the stage total.
  const int gets = Sounds("kv_sfx_common_coin_get");
  hud->AddGold(0);
  EXPECT_EQ(Sounds("kv_sfx_common_coin_get") - gets, 1);
  // 400 + 600 + 0: the stage total grows outside a Gold stage as well.
  EXPECT_EQ(hud->_goldStageTempCnt, 1000);
}

TEST_F(CvsInGameLootTest, TheGoldStageTitleShowsTheTotalOnceTheCoverIsClear) {
  scene.game->_stageType = eStageType::Gold;
  scene.game->_txtWave->SetText("Gold stage");
  // An opaque cover: the 1500 below is added to the total but must not reach the title.
  hud->_imgFade->SetColor(engine::Color::black());
  hud->AddGold(1500);
  EXPECT_EQ(scene.game->_txtWave->text(), "Gold stage");
  hud->_imgFade->SetColor(engine::Color::black().WithAlpha(0.0f));
  hud->AddGold(500);
  // 1500 from behind the cover plus 500 now.
  EXPECT_EQ(scene.game->_txtWave->text(), "2,000 Gold");

  scene.game->_stageType = eStageType::None;
  hud->AddGold(1);
  // The total goes on to 2001, but outside the Gold stage the title is left as it was.
  EXPECT_EQ(scene.game->_txtWave->text(), "2,000 Gold");
}

TEST_F(CvsInGameLootTest, TheOfferOpensOnEveryFourthAdvanceAndAtEverySetback) {
  SceneObject* offer = hud->_goAdsCoinBtn->gameObject();
  struct Call {
    bool force;
    eStageType stage;
    bool opens;
  };
  // Forced entries open in whatever stage and are not counted. The normal ones see counts 0 to 8
  // in turn: 0 and 8 open, while 4 falls on a Gold stage and stays closed.
  const Call calls[] = {
      {false, eStageType::None, true},  {false, eStageType::None, false}, {true, eStageType::None, true},
      {false, eStageType::Gold, false}, {false, eStageType::None, false}, {true, eStageType::CowStage, true},
      {false, eStageType::Gold, false},  // the 5th normal call: not on the main line
      {false, eStageType::None, false}, {false, eStageType::None, false}, {false, eStageType::None, false},
      {false, eStageType::None, true},  // the 9th
  };
  int i = 0;
  for (const Call& c : calls) {
    SCOPED_TRACE(i++);
    // Hidden before each call, so an active offer can only come from that call.
    offer->SetActive(false);
    scene.game->_stageType = c.stage;
    hud->AdsCoinCheck(c.force);
    EXPECT_EQ(offer->activeSelf(), c.opens);
  }
  // Nine normal calls; the two forced ones left the count alone.
  EXPECT_EQ(hud->_waveCnt, 9);

  // Reopening an offer that is up starts its fade over.
  scene.RunFor(1.0f);
  hud->AdsCoinCheck(true);
  // After a second of fading in, an alpha of 0 right after the call proves that the offer was
  // hidden and started again.
  EXPECT_EQ(offer->GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.0f);
}

}  // namespace
