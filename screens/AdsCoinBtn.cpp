/*
 * Fixes an amount of gold at each enable and pays it when a rewarded ad succeeds. offer_ numbers
 * the showings; a click captures the number and the amount, so a late answer pays what was on show
 * then. Both ways of granting end in Reward, where rewarded_ lets a number through once.
 */
#include "screens/AdsCoinBtn.h"

#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"
#include "screens/LobbyRequests.h"
#include "ui_kit/UIFade.h"

// The instance id keeps the tweens of two buttons apart, so killing one's fill leaves the other's
// running.
std::string AdsCoinBtn::TweenId() const { return "ADS_COIN_BTN" + std::to_string(GetInstanceID()); }

void AdsCoinBtn::Awake() {
  if (engine::ui::Button* button = _btnAds.get()) {
    engine::Ref<AdsCoinBtn> self(this);
    button->onClick.Add([self] {
      if (AdsCoinBtn* b = self.get()) b->OnClickAds();
    });
  }
}

void AdsCoinBtn::OnEnable() {
  // A fill left from an earlier showing would otherwise reach its end and hide the button during
  // this one.
  engine::tween::Kill(TweenId());
  ++offer_;
  MNData* data = MNData::ins.get();
  _goldCnt = data ? data->GetAdsCoinCnt() : 0;
  if (engine::ui::Text* text = _txtCoinCnt.get()) text->SetText(kelvaris::Util::GetDamageText(_goldCnt));
  engine::ui::Image* cover = _imgCoinBlack.get();
  if (!cover) return;
  cover->SetFillAmount(0.0f);
  engine::Ref<engine::SceneObject> self(gameObject());
  engine::tween::FillAmount(cover, 1.0f, kOfferSeconds)
      .SetDelay(kOfferDelay)
      .SetEase(engine::tween::Ease::Linear)
      .SetId(TweenId())
      .OnComplete([self] {
        if (engine::SceneObject* obj = self.get()) UIFade::SetActiveFx(*obj, false);
      });
}

void AdsCoinBtn::OnClickAds() {
  engine::Ref<AdsCoinBtn> self(this);
  // Copied now, because OnEnable may change both members before the ad answers.
  const int32_t offer = offer_;
  const int64_t gold = _goldCnt;
  kelvaris::screens::RequestRewardedAd(kPlacement, [self, offer, gold](Zandrel::RewardedAdResult result) {
    if (result != Zandrel::RewardedAdResult::Received) return;
    if (AdsCoinBtn* button = self.get()) button->Reward(offer, gold);
  });
}

void AdsCoinBtn::RewardGold() { Reward(offer_, _goldCnt); }

void AdsCoinBtn::Reward(int32_t offer, int64_t gold) {
  // An earlier request answering late, after another for the same showing was granted.
  if (!rewarded_.insert(offer).second) {
    Debug::LogWarning("AdsCoinBtn: the gold of this offer was granted already");
    return;
  }
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogError("AdsCoinBtn: no player data for the offered gold");
    // Nothing was paid, so the number is released and a later answer for this showing can still
    // grant the gold.
    rewarded_.erase(offer);
    return;
  }
  data->AddGold(gold, false);
  data->SaveUserDataLocal();
  if (CvsInven* menu = CvsInven::ins.get()) {
    const engine::ui::Image* cover = _imgCoinBlack.get();
    menu->CreateCoin(cover ? cover->transform()->position() : transform()->position(), 0, kFlyingCoins);
  }
  UIFade::SetActiveFx(*gameObject(), false);
}
