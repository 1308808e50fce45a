// What the menu shows of a grant: the gold fly-out, the item draw, scrolls and experience; and the offer
// wall, which grants nothing in the game itself.
#include <string>
#include <utility>

#include "battle/feedback/ExpGetPop.h"
#include "battle/loot/UIDropCoin.h"
#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"
#include "flow/CvsInGame.h"
#include "flow/CvsLoading.h"
#include "framework/LanguageManager.h"
#include "framework/MNRes.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"
#include "screens/PopupGetItem.h"
#include "screens/PopupGetScroll.h"
#include "screens/ScreenViews.h"
#include "sdk/AdManager.h"
#include "sdk/MNAppEvent.h"
#include "sdk/ManagerIDFA.h"
#include "sdk/OfferwallManager.h"

using engine::Vector3;

// ---- Gold fly-out

void CvsInven::CreateCoin(Vector3 uiPos, int32_t coin, int32_t aniCnt) {
  Probe(coinFlights, CoinFlight{uiPos, coin, aniCnt});
  int32_t pieces = aniCnt;
  if (aniCnt == 0) {
    pieces = engine::Random::Default().Range(2, 5);
  } else if (aniCnt < 0) {
    Debug::LogError("CvsInven::CreateCoin: " + std::to_string(aniCnt) + " pieces; one piece carries the gold");
    pieces = 1;
  }
  // Equal shares, the last piece with the remainder: together exactly coin.
  const int32_t share = coin / pieces;
  const int32_t last = coin - share * (pieces - 1);
  const engine::Ref<CvsInven> self(this);
  engine::tween::Sequence sequence = engine::tween::NewSequence();
  for (int32_t i = 0; i < pieces; ++i) {
    const int32_t amount = i == pieces - 1 ? last : share;
    sequence.InsertCallback(static_cast<float>(i) * kCoinSpacing, [self, uiPos, amount] {
      if (CvsInven* menu = self.get()) menu->SpawnCoin(uiPos, amount);
    });
  }
}

void CvsInven::SpawnCoin(Vector3 uiPos, int32_t amount) {
  engine::SceneObject* obj = kelvaris::Util::StartFX(uiPos, Vector3::one(), UIDropCoin::kPoolName, 1, gameObject());
  if (UIDropCoin* piece = obj ? obj->GetComponent<UIDropCoin>() : nullptr) {
    piece->Init(amount, uiPos);
    return;
  }
  // The gold is the player's whether or not a piece can show it.
  if (!warnedNoCoin_) {
    warnedNoCoin_ = true;
    Debug::LogError(std::string("CvsInven::CreateCoin: no ") + UIDropCoin::kPoolName + " piece; gold credited at once");
  }
  if (amount == 0) return;
  if (CvsInGame* hud = CvsInGame::ins.get()) {
    hud->AddGold(amount);
  } else if (MNData* data = MNData::ins.get()) {
    data->AddGold(amount, true);
    data->SaveUserDataLocal();
  }
}

// ---- Items, scrolls, experience

void CvsInven::GetRandomItem(int32_t cnt, bool includeSetItem) {
  PopupGetItem* popup = _popupGetItem ? _popupGetItem.get() : PopupGetItem::Instance.get();
  if (!popup) {
    Debug::LogError("CvsInven::GetRandomItem: no item reveal for " + std::to_string(cnt) + " items");
    return;
  }
  popup->CreateRandomItem(cnt, includeSetItem);
}

void CvsInven::GetScrollCnt(int32_t count) {
  Probe(scrollGrants, count);
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogError("CvsInven::GetScrollCnt: no player data to add " + std::to_string(count) + " scrolls to");
    return;
  }
  if (PopupGetScroll* toast = _popupGetScroll.get()) toast->Init(count);
  data->AddEnhanceScroll(count);
  data->SaveUserItemDataLocal();
  // The count itself lives in the user record.
  data->SaveUserDataLocal();
}

void CvsInven::GetExp(int32_t amount) {
  if (amount <= 0) return;
  MNData* data = MNData::ins.get();
  if (!data) {
    // Nothing could be added: showing the gain would tell the player something that did not happen.
    Debug::LogError("CvsInven::GetExp: no player data to add " + std::to_string(amount) + " experience to");
    return;
  }
  ExpGetPop::ShowPop(amount);
  data->AddExp(amount);
  data->SaveUserDataLocal();
}

// ---- Offer wall and the test ad

void CvsInven::OnClcickOfferWall() {
  CvsLoading::SetActive(true);
  // Nothing here needs the menu: the blocker drops even when the answer comes after the lobby is gone.
  Zandrel::IDFA::ManagerIDFA::ShowIDFA([](bool allowed) {
    if (Zandrel::IDFA::ManagerIDFA::IsIos14()) {
      if (MNAppEvent* events = MNAppEvent::ins.get()) events->IDFAConversionRate(allowed);
    }
    auto finish = [](bool shown) {
      if (!shown) {
        kelvaris::screens::FloatText("Ad_load_fail");
      }
      CvsLoading::SetActive(false);
    };
    OfferwallManager* wall = OfferwallManager::ins.get();
    if (!wall) {
      Debug::LogWarning("CvsInven: no offer wall to open");
      finish(false);
      return;
    }
    wall->ShowOfferwall(std::move(finish));
  });
}

void CvsInven::OnClickRewardAd() {
  Zandrel::AdManager::Instance().ShowRewardedAd(
      [](Zandrel::RewardedAdResult result) {
        using Zandrel::RewardedAdResult;
        const char* name = result == RewardedAdResult::Received  ? "Received"
                           : result == RewardedAdResult::Reserve ? "Reserve"
                                                                 : "Failed";
        Debug::Log(std::string("CvsInven: test ad ") + name);
      },
      "REWARD_TEST");
}
