/*
 * Builds the widgets and click handlers of the daily reward panels at run time. BuildDayRewards
 * fills panels that the menu and the HUD already hold and creates the compensation panel itself; a
 * missing holder is skipped and the rest is still built. BuildDayRewardBoard is called separately
 * with the login board. The click handlers keep a Ref to their target and test it at the click, so
 * a click after the target is destroyed does nothing.
 */
#include "screens/DayRewardsBuild.h"

#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/CvsInGame.h"
#include "screens/AdsCoinBtn.h"
#include "screens/CellDayReward.h"
#include "screens/CvsInven.h"
#include "screens/PopupAutoAds.h"
#include "screens/PopupDayGoldReward.h"
#include "screens/PopupDayJewelReward.h"
#include "screens/PopupDayReward.h"
#include "screens/PopupSoundBug.h"
#include "screens/ScreenBuild.h"
#include "ui_kit/UIFade.h"

namespace kelvaris::screens {

namespace {

using engine::Ref;

// The object as a faded panel of that size that takes the pointer.
void Dress(SceneObject* panel, Vector2 size) {
  panel->rectTransform()->SetSizeDelta(size);
  // Parts already on the panel are kept, so a panel made elsewhere does not get a second image,
  // group or fade.
  if (!panel->GetComponent<engine::ui::Image>()) panel->AddComponent<engine::ui::Image>();
  if (!panel->GetComponent<engine::ui::CanvasGroup>()) panel->AddComponent<engine::ui::CanvasGroup>();
  if (!panel->GetComponent<UIFade>()) panel->AddComponent<UIFade>();
}

template <class F>
void Bind(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size, std::string caption, F action) {
  MakeButton(parent, field, position, size, std::move(caption))->onClick.Add(std::move(action));
}

// Closes through UIFade instead of a plain switch-off, so the panel should carry one: Dress adds
// it, and the auto-skill offer's panel is itself reached through its UIFade.
void CloseButton(SceneObject* panel, Vector2 position) {
  Ref<SceneObject> self(panel);
  Bind(panel, "_btnClose", position, {90, 90}, "X", [self] {
    if (SceneObject* p = self.get()) UIFade::SetActiveFx(*p, false);
  });
}

}  // namespace

void BuildDayRewardBoard(PopupDayReward& popup) {
  PopupDayReward* board = &popup;
  SceneObject* panel = board->gameObject();
  Dress(panel, {1000, 900});
  const Grid grid{{0, 50}, {960, 500}, {220, 230}, 20};
  List(panel, "_cells", PopupDayReward::kDays, grid, [&](SceneObject& slot, int32_t) {
    auto* cell = slot.AddComponent<CellDayReward>();
    cell->_txtDay = Label(&slot, "_txtDay", {0, 80}, {200, 40});
    Icon(&slot, "imgGem", {0, 10}, {90, 90});
    cell->_txtGemCnt = Label(&slot, "_txtGemCnt", {0, -60}, {200, 40});
    cell->_goReceived = Icon(&slot, "_goReceived", {0, 0}, {220, 230})->gameObject();
    // Starts hidden; the board switches it on for the days received.
    cell->_goReceived->SetActive(false);
    // Appended in slot order, so _cells[0] is the first day and _cells[7] the eighth.
    board->_cells.emplace_back(cell);
  });
  CloseButton(panel, {440, 390});
}

namespace {

// claimKey has to be the key that Claim itself consumes. With another key the panel could open
// here with nothing to grant, or stay closed over a waiting claim. An empty field gives null, and
// the caller then skips its own labels.
template <class Claim>
Claim* BuildClaim(const Ref<SceneObject>& field, std::string_view claimKey) {
  SceneObject* panel = field.get();
  if (!panel) return nullptr;
  Dress(panel, {800, 500});
  auto* claim = panel->AddComponent<Claim>();
  claim->_txtDay = Label(panel, "_txtDay", {0, 150}, {700, 60});
  CloseButton(panel, {350, 200});
  // Claims that came while no lobby was up show at its creation.
  if (DayPassClaim::Claims(claimKey) > 0) panel->SetActive(true);
  return claim;
}

void BuildAdsCoinBtn(CvsInGame& hud) {
  UIFade* fade = hud._goAdsCoinBtn.get();
  if (!fade) {
    Debug::LogWarning("BuildDayRewards: no ad-gold panel on the HUD");
    return;
  }
  SceneObject* panel = fade->gameObject();
  auto* button = panel->AddComponent<AdsCoinBtn>();
  // The button takes the whole panel and sits first, so the cover and texts are drawn over it.
  button->_btnAds = MakeButton(panel, "_btnAds", {0, 0}, {150, 150});
  button->_goAdsIcon = Icon(panel, "_goAdsIcon", {0, 20}, {80, 80})->gameObject();
  button->_imgCoinBlack = Icon(panel, "_imgCoinBlack", {0, 0}, {150, 150});
  // The cover is drawn by its fillAmount, which grows while the offer runs and needs the Filled
  // type to show.
  button->_imgCoinBlack->type = engine::ui::ImageType::Filled;
  button->_txtCoinCnt = Label(panel, "_txtCoinCnt", {0, -50}, {150, 36});
  button->_txtAdsRemoveDesc = Label(panel, "_txtAdsRemoveDesc", {0, -95}, {200, 30});
}

void BuildAutoAds(CvsInGame& hud) {
  UIFade* fade = hud._goAutoAdsPopup.get();
  if (!fade) {
    Debug::LogWarning("BuildDayRewards: no auto-skill offer on the HUD");
    return;
  }
  SceneObject* panel = fade->gameObject();
  // Dress is not used here, so the panel keeps the size the HUD gave it; the image is added only
  // when missing.
  if (!panel->GetComponent<engine::ui::Image>()) panel->AddComponent<engine::ui::Image>();
  auto* offer = panel->AddComponent<PopupAutoAds>();
  Ref<PopupAutoAds> ref(offer);
  Bind(panel, "_btnWatch", {0, -150}, {320, 110}, "Watch", [ref] {
    if (PopupAutoAds* o = ref.get()) o->OnClickAds();
  });
  CloseButton(panel, {350, 250});
}

void BuildSoundBug(SceneObject* canvas) {
  SceneObject* panel = Panel(canvas, "PopupSoundBug", {0, 0}, {800, 500});
  auto* popup = panel->AddComponent<PopupSoundBug>();
  Ref<PopupSoundBug> ref(popup);
  Bind(panel, "_btnReward", {0, -150}, {320, 110}, "OK", [ref] {
    if (PopupSoundBug* p = ref.get()) p->OnClickReward();
  });
  // The scene decides when it shows.
  panel->SetActive(false);
}

}  // namespace

// Needs a menu and a canvas in the context. The HUD may be missing, which costs only the ad-gold
// button and the auto-skill offer.
void BuildDayRewards(ScreenContext& context) {
  if (auto* gold = BuildClaim<PopupDayGoldReward>(context.menu->_goDayGold, DayPassClaim::kGoldClaimKey)) {
    gold->_goldCnt = Label(gold->gameObject(), "_goldCnt", {0, 0}, {700, 80});
  }
  BuildClaim<PopupDayJewelReward>(context.menu->_goDayJewel, DayPassClaim::kJewelClaimKey);
  if (CvsInGame* hud = CvsInGame::ins.get()) {
    BuildAdsCoinBtn(*hud);
    BuildAutoAds(*hud);
  } else {
    Debug::LogWarning("BuildDayRewards: no HUD for the ad reward buttons");
  }
  BuildSoundBug(context.canvas);
}

}  // namespace kelvaris::screens
