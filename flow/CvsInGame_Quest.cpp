// The HUD's guide-quest bar: what it shows for each step, the shortcut to the screen where a step is done
// and the claim button.
#include "flow/CvsInGame.h"

#include <cstdint>
#include <string>

#include "data/player/MNData.h"
#include "data/player/eGemConsumWhere.h"
#include "engine/text/Format.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "flow/StageBtnRoot.h"
#include "framework/LanguageManager.h"
#include "framework/MNRes.h"
#include "screens/CvsInven.h"

namespace {

// Steps past this one hide the bar, as -1 does: step 12 shows nothing.
constexpr int32_t kLastStep = 11;
constexpr float kStageListScrollTime = 0.5f;

// Without a language manager the result is empty text, so callers need no check of their own.
std::string QuestText(std::string_view key) {
  auto lm = LanguageManager::Instance();
  return lm ? lm->GetText(key) : std::string();
}

// The one-time steps, which show the shortcut until they are done.
bool HasShortcut(int32_t step) { return step == 2 || step == 3 || step == 7 || step == 8; }

}  // namespace

// Redraws the whole bar from the player data, so it can be called after any change of step or
// counter.
void CvsInGame::RefreshQuestUI() {
  ++questRefreshCount;
  MNData* data = MNData::ins.get();
  if (!data) return;
  const int32_t step = data->GetQuestStep();
  if (step == -1 || step > kLastStep) {
    Show(_goQuestRoot, "_goQuestRoot", false);
    return;
  }
  const int32_t counter = data->GetQuestValue();
  const int32_t target = data->GetMaxQuestValue();
  // Exactly one of the two buttons shows. Step 7 with counter 0 gives the shortcut; its first
  // count swaps in the claim button.
  const bool move = counter == 0 && HasShortcut(step);
  Show(_goQuestMoveBtn, "_goQuestMoveBtn", move);
  Show(_goQuestResBtn, "_goQuestResBtn", !move);
  Show(_goQuestRoot, "_goQuestRoot", true);

  switch (step) {
    case 1:
    case 5:
    case 9:
    case 10:
    case 11:
      SetLabel(_txtQuestDesc, "_txtQuestDesc", engine::text::Format(QuestText("local_337"), counter, target));
      break;
    // The stage number is written here and does not come from the target, so a change of the
    // step's goal has to be made in both places.
    case 4: SetLabel(_txtQuestDesc, "_txtQuestDesc", engine::text::Format(QuestText("local_338"), 5)); break;
    case 6: SetLabel(_txtQuestDesc, "_txtQuestDesc", engine::text::Format(QuestText("local_338"), 10)); break;
    case 2: SetLabel(_txtQuestDesc, "_txtQuestDesc", QuestText("local_341")); break;
    case 3: SetLabel(_txtQuestDesc, "_txtQuestDesc", QuestText("local_342")); break;
    case 7: SetLabel(_txtQuestDesc, "_txtQuestDesc", QuestText("local_339")); break;
    case 8: SetLabel(_txtQuestDesc, "_txtQuestDesc", QuestText("local_340")); break;
    default: break;  // the text stays as it was
  }

  // Grey is only a look: the button still takes clicks, and OnClickQuestRes does its own check of
  // the counter.
  if (engine::ui::Image* image = Need(_imgQuestResBtn, "_imgQuestResBtn")) {
    engine::render::MaterialPtr grey = MNRes::ins ? MNRes::ins->_gray : nullptr;
    image->SetMaterial(counter < target ? grey : nullptr);
  }
}

// Maps the step to a tab of the menu: 2 to 1, 3 to 0, 7 to 4 and 8 to 3. Other steps do nothing.
void CvsInGame::OnClickQuestMove() {
  MNData* data = MNData::ins.get();
  CvsInven* menu = Need(CvsInven::ins, "CvsInven");
  if (!data || !menu) return;
  const int32_t step = data->GetQuestStep();
  if (step == 2) menu->OnClickBottomButton(1);
  if (step == 3) menu->OnClickBottomButton(0);
  if (step == 7) {
    menu->OnClickBottomButton(4);
    // The tab is already open if the stage list is missing; then only the scroll is skipped.
    StageBtnRoot* stages = Need(StageBtnRoot::ins, "StageBtnRoot");
    if (engine::ui::ScrollRect* list = stages ? Need(stages->_scrollRect, "StageBtnRoot::_scrollRect") : nullptr) {
      engine::tween::VerticalNormalizedPosition(list, 0.0f, kStageListScrollTime);
    }
  }
  if (step == 8) menu->OnClickBottomButton(3);
}

void CvsInGame::OnClickQuestRes() {
  MNData* data = MNData::ins.get();
  if (!data || data->GetQuestValue() < data->GetMaxQuestValue()) return;
  // The save comes last so that the new step and its jewels are stored together.
  data->NextQuestStep();
  data->AddJewel(kQuestReward, true, eGemConsumWhere::NONE);
  data->SaveUserDataLocal();
}
