// The HUD side of the loot traffic: scheduling the fly-in pieces of a kill or a reward, crediting gold and
// jewels as the pieces land, the equipment drop with its automatic sale, and the ad-gold offer button.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "battle/loot/DropCoin.h"
#include "battle/loot/DropEqItem.h"
#include "battle/loot/UIDropJewel.h"
#include "battle/loot/UI_DropPetStone.h"
#include "data/player/DataType.h"
#include "data/player/SSItemData.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "flow/MNTimer.h"
#include "framework/LanguageManager.h"
#include "framework/MNRes.h"
#include "framework/MNSound.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"
#include "ui_kit/TweenTextEx.h"
#include "ui_kit/UIFade.h"

using engine::Vector3;
using kelvaris::Util;

namespace {

constexpr std::string_view kFlySound = "kv_sfx_common_coin_fly";
constexpr std::string_view kItemDropSound = "kv_sfx_ingame_item_drop";
constexpr std::string_view kCoinGetSound = "kv_sfx_common_coin_get";
constexpr std::string_view kCoinGoalFx = "Ui_CoinGoal";
// The jewel piece that carries the count when there are at least four.
constexpr int32_t kJewelCarrier = 3;

// Without a sound manager the call does nothing, so loot still flies and credits in a scene that
// has no MNSound.
void Play(std::string_view sound) {
  if (MNSound::ins) MNSound::ins->PlaySound(sound, 1.0f);
}

std::string LocalText(std::string_view key) {
  auto lm = LanguageManager::Instance();
  return lm ? lm->GetText(key) : std::string();
}

std::string CommaLong(int64_t value) { return Util::GetThousandCommaText(value); }
std::string CommaInt(int32_t value) { return Util::GetThousandCommaText(value); }

}  // namespace

// What the pieces of one call share.
struct CvsInGame::CoinFlight {
  // The position in the battle world, kept unconverted until the piece spawns.
  Vector3 worldPos;
  // The amount one piece credits, not a total to split: 50 with three pieces adds 150 in all.
  int64_t amount = 0;
};
struct CvsInGame::JewelFlight {
  int32_t cnt = 0;
  Vector3 pos;
  // Index of the one piece that gets cnt; the rest get 0.
  int32_t carrier = 0;
};

// ---- Scheduling

void CvsInGame::Schedule(float delay, std::function<void(CvsInGame&)> spawn) {
  // The callback fires later, so it holds a Ref and asks it for the HUD at that moment; a null
  // result drops the spawn. The HUD is then passed in as an argument, which is why the spawn
  // lambdas never capture this.
  const engine::Ref<CvsInGame> self(this);
  engine::tween::NewSequence().InsertCallback(delay, [self, spawn = std::move(spawn)] {
    if (CvsInGame* hud = self.get()) spawn(*hud);
  });
}

// Goes from battle world to screen with the battle camera, then from screen to HUD world with the
// UI camera. On false hudPos is left untouched, so callers must return before using it.
bool CvsInGame::ToHudPosition(Vector3 worldPos, Vector3& hudPos) {
  MNTimer* timer = Need(MNTimer::ins, "MNTimer");
  if (!timer) return false;
  engine::render::Camera* battleCam = Need(timer->_camInGame, "MNTimer::_camInGame");
  engine::render::Camera* uiCam = Need(_uiCam, "_uiCam");
  if (!battleCam || !uiCam) return false;
  hudPos = uiCam->ScreenToWorldPoint(battleCam->WorldToScreenPoint(worldPos));
  hudPos.z = 0.0f;
  return true;
}

// The drop amount is read once here, so pieces that spawn later still credit the value of the
// moment of the kill.
void CvsInGame::CreateCoin(Vector3 worldPos, bool isBoss, int32_t aniCnt) {
  Probe(coinDrops, CoinDrop{worldPos, isBoss, aniCnt});
  MNData* data = Need(MNData::ins, "MNData");
  if (!data) return;
  auto flight = std::make_shared<CoinFlight>(CoinFlight{worldPos, data->GetEnemyDropCoinCnt()});
  // The upper bound is exclusive: an aniCnt of zero rolls 2, 3 or 4 pieces.
  int32_t pieces = aniCnt != 0 ? aniCnt : engine::Random::Default().Range(2, 5);
  float spacing = kCoinSpacing;
  // Both factors multiply, since every piece carries the full amount. A roll of 3 with an amount
  // of 10 pays 3 x 10 = 30 normally and 30 x 40 = 1200 for a boss.
  if (isBoss) {
    flight->amount *= 4;
    pieces *= 10;
    spacing = kBossCoinSpacing;
  }
  for (int32_t i = 0; i < pieces; ++i) {
    // The shared pointer copied into each callback keeps the flight alive until the last piece has
    // spawned.
    Schedule(static_cast<float>(i) * spacing, [flight](CvsInGame& hud) { hud.SpawnCoin(*flight); });
  }
}

void CvsInGame::SpawnCoin(const CoinFlight& flight) {
  Play(kFlySound);
  Vector3 pos;
  // Converted at spawn and not at the kill, so a piece starts where the moving battle camera shows
  // the spot now.
  if (!ToHudPosition(flight.worldPos, pos)) return;
  engine::SceneObject* obj = Util::StartFX(pos, Vector3::one(), DropCoin::kPoolName, 1, gameObject());
  DropCoin* coin = obj ? obj->GetComponent<DropCoin>() : nullptr;
  if (!coin) {
    WarnOnce(DropCoin::kPoolName);
    return;
  }
  // Nothing is credited yet; the amount travels with the coin until it lands.
  coin->Init(pos, flight.amount);
}

// Here cnt is just the number of pieces: no amount is handed on, and zero or less schedules
// nothing.
void CvsInGame::CreatePetStone(Vector3 worldPos, int32_t cnt) {
  Probe(petStoneDrops, PetStoneDrop{worldPos, cnt});
  for (int32_t i = 0; i < cnt; ++i) {
    Schedule(static_cast<float>(i) * kPetStoneSpacing, [worldPos](CvsInGame& hud) { hud.SpawnPetStone(worldPos); });
  }
}

void CvsInGame::SpawnPetStone(Vector3 worldPos) {
  Play(kFlySound);
  Vector3 pos;
  if (!ToHudPosition(worldPos, pos)) return;
  engine::SceneObject* obj = Util::StartFX(pos, Vector3::one(), UI_DropPetStone::kPoolName, 1, gameObject());
  UI_DropPetStone* stone = obj ? obj->GetComponent<UI_DropPetStone>() : nullptr;
  if (!stone) {
    WarnOnce(UI_DropPetStone::kPoolName);
    return;
  }
  stone->Init(pos);
}

void CvsInGame::CreateJewel(int32_t cnt, Vector3 pos, int32_t aniCnt) {
  Probe(jewelFlights, cnt);
  Probe(jewelFlightFrom, pos);
  const int32_t pieces = aniCnt != 0 ? aniCnt : 4;
  // Zero has already become four, so only a negative aniCnt gets here. It would run no loop and
  // drop cnt silently, hence the warning.
  if (pieces < 1) {
    Debug::LogWarning("CvsInGame: jewel flight of " + std::to_string(pieces) + " pieces refused");
    return;
  }
  // With fewer than four pieces the last one carries the count, so no call loses its jewels.
  auto flight = std::make_shared<JewelFlight>(JewelFlight{cnt, pos, std::min(kJewelCarrier, pieces - 1)});
  for (int32_t i = 0; i < pieces; ++i) {
    Schedule(static_cast<float>(i) * kJewelSpacing, [flight, i](CvsInGame& hud) { hud.SpawnJewel(*flight, i); });
  }
}

// Jewels hang under the CvsInven canvas instead of the HUD, and pos goes to the piece as given,
// without the camera conversion that coins need.
void CvsInGame::SpawnJewel(const JewelFlight& flight, int32_t index) {
  Play(kFlySound);
  CvsInven* menu = Need(CvsInven::ins, "CvsInven");
  if (!menu) return;
  engine::SceneObject* obj =
      Util::StartFX(Vector3::zero(), Vector3::one(), UIDropJewel::kPoolName, 1, menu->gameObject());
  UIDropJewel* jewel = obj ? obj->GetComponent<UIDropJewel>() : nullptr;
  if (!jewel) {
    WarnOnce(UIDropJewel::kPoolName);
    return;
  }
  // With a count of 50 and six pieces, index 3 gets 50 and the other five get 0, so the landings
  // add up to exactly cnt.
  jewel->Init(index == flight.carrier ? flight.cnt : 0, flight.pos);
}

void CvsInGame::CreateRandItem(Vector3 worldPos, bool sell, bool setItem) {
  Probe(itemDrops, ItemDrop{worldPos, sell, setItem});
  MNData* data = Need(MNData::ins, "MNData");
  if (!data) return;
  Play(kItemDropSound);
  // A caller that asks for a sale skips the storage test; otherwise a full storage sends the drop
  // down to the sale below.
  if (!sell && !data->IsMaxStorage()) {
    MNGame* game = Need(MNGame::ins, "MNGame");
    if (!game) return;
    std::shared_ptr<SSItemData> item = data->CreateRandomItem(false, setItem, game->_cowRoomSkillIdx);
    // Many kills in one frame store the item record once, at the frame's end.
    data->SaveLocalAtFrameEnd(DataType::Item);
    if (!item) return;
    // The item is stored whatever happens to its picture.
    Vector3 hudPos;
    if (!ToHudPosition(worldPos, hudPos)) return;
    // The icon starts in the battle world without a parent, and hudPos is passed to Init
    // separately.
    engine::SceneObject* obj = Util::StartFX(worldPos, Vector3::one(), DropEqItem::kWorldPoolName, 1, nullptr);
    DropEqItem* icon = obj ? obj->GetComponent<DropEqItem>() : nullptr;
    if (!icon) {
      WarnOnce(DropEqItem::kWorldPoolName);
      return;
    }
    icon->Init(hudPos, std::move(item));
    return;
  }
  // The message appears only when a full storage forced the sale, not when the caller asked for
  // it.
  if (!sell) MNRes::ShowSimpleAleart(LocalText("local_299"), 0.0f, 0.0f);
  std::shared_ptr<SSItemData> item = data->CreateRandomItem(true, setItem, -1);
  if (!item) {
    Debug::LogWarning("CvsInGame: no item to sell");
    return;
  }
  // Paid straight into MNData rather than through the HUD's AddGold, as no piece has to land
  // first.
  data->AddGold(data->GetItemPrice(*item), true);
  data->SaveLocalAtFrameEnd(DataType::User | DataType::Item);
}

// ---- Credit on landing

void CvsInGame::AddGold(int64_t addGold) {
  Probe(goldAdds, addGold);
  MNData* data = Need(MNData::ins, "MNData");
  if (!data) return;
  // One count-up per counter: a landing restarts it from the rest value the last credit left.
  engine::tween::Kill(idAddGold_);
  // Must run before the balance changes: the target is GetGold() + addGold, so crediting first
  // would count the amount twice. With 1000 at rest and a credit of 400 the label climbs from 1000
  // to 1400.
  TweenTextEx::DOTextLong(_txtGold.get(), _goldTempCnt, data->GetGold() + addGold, kGoldCountUpTime, CommaLong)
      .SetEase(engine::tween::Ease::Linear)
      .SetUpdate(true)
      .SetId(idAddGold_);
  data->AddGold(addGold, false);
  // A boss kill lands dozens of pieces; the user record is stored once at the frame's end.
  data->SaveLocalAtFrameEnd(DataType::User);
  if (addGold >= 1) CoinGoal(_tsGold, "_tsGold");
  RefreshPrice(false, false);
  // Zero and negative credits leave the stage total alone.
  if (addGold >= 1) _goldStageTempCnt += addGold;
  Play(kCoinGetSound);

  MNGame* game = MNGame::ins.get();
  // The credit is complete by this point; what follows only rewrites the title of a Gold stage.
  if (!game || game->_stageType != eStageType::Gold) return;
  engine::render::SpriteRenderer* cover = Need(_imgFade, "_imgFade");
  // The title waits until the cover is fully transparent, yet the total keeps growing behind it,
  // so the first credit after that shows the earlier ones too.
  if (!cover || cover->color().a != 0.0f) return;
  if (engine::ui::Text* title = game->_txtWave.get()) {
    title->SetText(CommaLong(_goldStageTempCnt) + " " + LocalText("local_32"));
  }
}

void CvsInGame::AddJewel(int32_t addJewel) {
  Probe(jewelAdds, addJewel);
  MNData* data = Need(MNData::ins, "MNData");
  if (!data) return;
  // Gold and jewels have separate tween ids, so a landing of one does not stop the count-up of the
  // other. The order matters as in AddGold: start the tween, then credit.
  engine::tween::Kill(idAddJewel_);
  TweenTextEx::DOTextInt(_txtJewel.get(), _jewelTempCnt, data->GetJewel() + addJewel, kJewelCountUpTime, CommaInt)
      .SetEase(engine::tween::Ease::Linear)
      .SetUpdate(true)
      .SetId(idAddJewel_);
  data->AddJewel(addJewel, false, eGemConsumWhere::NONE);
  data->SaveLocalAtFrameEnd(DataType::User);
  // No test on the amount here, unlike gold: pieces that carry 0 also show the effect.
  CoinGoal(_tsJewel, "_tsJewel");
  RefreshPrice(false, false);
  Play(kCoinGetSound);
}

void CvsInGame::CoinGoal(const engine::Ref<engine::Transform>& icon, std::string_view field) {
  engine::Transform* t = Need(icon, field);
  if (!t) return;
  engine::Transform* parent = t->parent();
  engine::SceneObject* fx =
      Util::StartFX(t->position(), Vector3::one(), kCoinGoalFx, 1, parent ? parent->gameObject() : nullptr);
  // The effect shares the icon's parent, so copying the local position puts it exactly on the
  // icon.
  if (fx) fx->transform()->SetLocalPosition(t->localPosition());
}

// ---- The ad-gold offer

void CvsInGame::AdsCoinCheck(bool force) {
  Probe(adsCoinChecks, force);
  // A forced call opens the offer in any stage and does not advance _waveCnt.
  if (force) {
    ReopenAdsCoin();
    return;
  }
  MNGame* game = Need(MNGame::ins, "MNGame");
  if (!game) return;
  // The count is tested before it grows, so normal calls 1, 5, 9 and so on are the ones that can
  // open. It grows in every stage: a turn that falls outside eStageType::None is skipped, not
  // postponed.
  if (_waveCnt % 4 == 0 && game->_stageType == eStageType::None) ReopenAdsCoin();
  ++_waveCnt;
}

void CvsInGame::ReopenAdsCoin() {
  UIFade* offer = Need(_goAdsCoinBtn, "_goAdsCoinBtn");
  if (!offer) return;
  // Hidden first, so an offer that is up starts over.
  offer->gameObject()->SetActive(false);
  offer->SetActiveFx(true);
}
