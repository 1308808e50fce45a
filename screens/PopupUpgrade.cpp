/*
 * Counts upgrade clicks for the guide quest and shows a description for the first click of each
 * opening. OnEnable resets that state, and a tween sequence hides the description after
 * kDescSeconds.
 */
#include "screens/PopupUpgrade.h"

#include "data/player/MNData.h"
#include "engine/tween/Tween.h"
#include "screens/ScreenViews.h"

void PopupUpgrade::OnEnable() {
  // A hide still pending from the last opening would cut this opening's description short.
  engine::tween::Kill(HideId());
  for (const auto& desc : _goDesc) kelvaris::screens::Show(desc, false);
  _isDescShow = false;
}

void PopupUpgrade::OnClickUpgrade(int32_t idx) {
  if (MNData* data = MNData::ins.get(); data && data->GetQuestStep() == kQuestStep) data->AddQuestValue();
  const bool first = !_isDescShow;
  _isDescShow = true;
  // The flag is already set here, so a first click with idx outside 0..2 also uses up this
  // opening's description.
  if (!first || idx < 0 || idx >= static_cast<int32_t>(_goDesc.size())) return;
  engine::Ref<engine::SceneObject> desc = _goDesc[static_cast<size_t>(idx)];
  kelvaris::screens::Show(desc, true);
  engine::tween::NewSequence().SetId(HideId()).SetTarget(gameObject()).InsertCallback(kDescSeconds, [desc] {
    kelvaris::screens::Show(desc, false);
  });
}

const std::string& PopupUpgrade::HideId() {
  // The instance id keeps Kill from reaching another tab's pending hide.
  if (hideId_.empty()) hideId_ = "UPGRADE_DESC" + std::to_string(GetInstanceID());
  return hideId_;
}
