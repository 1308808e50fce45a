// The four timed store offers: starting them, the first grow-pack offer and the count-downs on their buttons.
#include <string>
#include <string_view>

#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"
#include "ui_kit/UIFade.h"

using kelvaris::Util;

namespace {

constexpr std::string_view kGrowPackOpenKey = "GROW_PACK_1_OPEN";

void FadeIn(const engine::Ref<UIFade>& panel) {
  if (UIFade* fade = panel.get()) fade->SetActiveFx(true);
}

}  // namespace

// The stored preference is the offer's remaining seconds, which CheckPackTimer counts down; this
// method only starts it and shows the panel.
void CvsInven::OpenPack(int32_t idx) {
  Probe(openedPacks, idx);
  if (idx < 0 || idx >= kPackCount) {
    Debug::LogError("CvsInven: no pack offer " + std::to_string(idx));
    return;
  }
  MNData* data = MNData::ins.get();
  // Without player data the ownership check is skipped and the offer goes ahead.
  if (idx == kPetPack && data && data->IsAllHavePet()) return;
  const std::string_view key = Util::PACK_TIMER_KEY_NAME_LIST[static_cast<size_t>(idx)];
  // A running offer is not restarted: with 400 seconds left, a second call leaves 400 and shows no
  // panel.
  if (LocalPrefsEx::getInt(key, 0) >= 1) return;
  LocalPrefsEx::setInt(key, kPackSeconds);
  FadeIn(_packList[static_cast<size_t>(idx)]);
}

void CvsInven::AllOpenPack() {
  // The menu may be gone when the delay ends, so the callback resolves a Ref instead of using
  // this.
  const engine::Ref<CvsInven> self(this);
  engine::tween::NewSequence().InsertCallback(kAllOpenPackDelay, [self] {
    CvsInven* menu = self.get();
    if (!menu) return;
    for (int32_t idx : {1, 2, 3}) menu->OpenPack(idx);
  });
}

void CvsInven::FirstOpenGrowPack1() {
  if (LocalPrefsEx::getInt(kGrowPackOpenKey, 0) == 1) return;
  // Marked before the player is checked, so the one chance is spent even when the panel is not
  // shown.
  LocalPrefsEx::setInt(kGrowPackOpenKey, 1);
  LocalPrefsEx::setInt(Util::PACK_TIMER_KEY_NAME_LIST[kGrowPack], kFirstGrowPackSeconds);
  MNData* data = MNData::ins.get();
  if (data && !data->IsAdFree() && !data->HasHero(kGrowPackBlockingHero)) FadeIn(_packList[kGrowPack]);
}

void CvsInven::CheckPackTimer() {
  _timeTick += engine::Time::deltaTime();
  // Decided once, so all four offers step together. A long frame still counts as one second: 2.5
  // gathered seconds take 1 off each timer.
  const bool step = _timeTick >= 1.0f;
  const MNData* data = MNData::ins.get();
  for (int32_t i = 0; i < kPackCount; ++i) {
    const auto at = static_cast<size_t>(i);
    engine::SceneObject* button = _packBtnList[at].get();
    // The grow pack does not run for a player who no longer needs it.
    if (i == kGrowPack && data && (data->IsAdFree() || data->HasHero(kGrowPackBlockingHero))) {
      if (button) button->SetActive(false);
      // Skips the count-down too, so the stored time stands still.
      continue;
    }
    const std::string_view key = Util::PACK_TIMER_KEY_NAME_LIST[at];
    int32_t left = LocalPrefsEx::getInt(key, 0);
    // Checked every frame, whereas a button is shown only on a step, up to a second after its
    // offer starts.
    if (left == 0) {
      if (button) button->SetActive(false);
      continue;
    }
    if (!step) continue;
    if (left < 0) {
      if (button) button->SetActive(false);
      LocalPrefsEx::setInt(key, 0);
      continue;
    }
    if (button) button->SetActive(true);
    // A fresh 900 is first labelled as 899; a 1 is stored as 0, and the next frame hides the
    // button.
    --left;
    if (engine::ui::Text* label = _packTimeList[at].get()) label->SetText(Util::GetReplaceTime3(left));
    LocalPrefsEx::setInt(key, left);
  }
  // What passed beyond the second is dropped.
  if (step) _timeTick = 0.0f;
}
