/*
 * Sells a timed pack and hands out its contents. The button starts the store purchase, and its
 * callback runs Grant, which changes the player data, queues the two reveals and saves. Grant is
 * static and takes the reveal popup as an argument, so a purchase that completes after the panel
 * is gone still pays out.
 */
#include "screens/PopupThunderPack.h"

#include <memory>
#include <string>

#include "data/player/MNData.h"
#include "data/player/SSSkillData.h"
#include "engine/core/Debug.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "screens/CellRelicsUI.h"
#include "screens/CvsInven.h"
#include "screens/LobbyRequests.h"
#include "screens/OfferTimer.h"
#include "screens/PopupGetRelics.h"

using kelvaris::Util;

namespace {

constexpr std::string_view kTimerKey = Util::PACK_TIMER_KEY_NAME_LIST[1];

}  // namespace

bool PopupThunderPack::Grant(PopupGetRelics* reveal) {
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogError("PopupThunderPack: no player data; the thunder pack is not granted");
    return false;
  }
  kelvaris::screens::EndTimedOffer(kTimerKey);
  // Ownership is read before hiring: a first purchase gives the hero, a repeated one 4000 jewels
  // instead.
  if (data->HasHero(kHero)) {
    data->AddJewel(JEWEL_CNT, true, eGemConsumWhere::NONE);
  } else {
    data->HireHero(kHero);
    data->SetHeroIdx(kHero);
  }
  std::vector<MNData::RelicsPtr> relics;
  for (int32_t idx = kFirstRelic; idx <= kLastRelic; ++idx) {
    // Relics for which no entry comes back are left out of the reveal.
    if (MNData::RelicsPtr entry = data->AddRelicsCnt(idx, RELICS_CNT)) relics.push_back(std::move(entry));
  }
  engine::Ref<PopupGetRelics> popup(reveal ? reveal : PopupGetRelics::Instance.get());
  // The callback runs 2.4 s later, so it owns copies and checks again that the popup still exists.
  engine::tween::NewSequence().InsertCallback(kRelicRevealDelay, [popup, relics] {
    if (PopupGetRelics* p = popup.get()) p->SetPopupData(relics).Show();
  });
  std::vector<std::shared_ptr<SSSkillData>> shown;
  for (int32_t type = kFirstSkill; type <= kLastSkill; ++type) {
    const auto skill = static_cast<eSkillType>(type);
    if (std::shared_ptr<SSSkillData> entry = data->GetSkillData(skill)) {
      // Copied before the cards are added, so the reveal receives the entry as it was before the
      // grant.
      shown.push_back(std::make_shared<SSSkillData>(*entry));
    }
    data->AddSkillCnt(skill, kSkillCards);
  }
  if (CvsInven* menu = CvsInven::ins.get()) {
    // Sized while shown still has its entries; the next line moves them away.
    std::vector<int32_t> counts(shown.size(), kSkillCards);
    menu->GetSkill(std::move(shown), std::move(counts));
  }
  data->SaveUserRelicsDataLocal();
  data->SaveUserSkillDataLocal();
  data->SaveUserDataLocal();
  return true;
}

void PopupThunderPack::OnEnable() {
  for (const auto& label : _txtRelicsCntList) {
    if (label) label->SetText("x" + std::to_string(RELICS_CNT));
  }
  MNData* data = MNData::ins.get();
  if (_goJewelRoot) _goJewelRoot->SetActive(data && data->HasHero(kHero));
  for (size_t i = 0; i < _relicsList.size(); ++i) {
    CellRelicsUI* cell = _relicsList[i].get();
    // Cell 0 shows relic 27 and cell 6 relic 33.
    if (cell && data) cell->SetCellImage(data->GetRelicsData(kFirstRelic + static_cast<int32_t>(i)));
  }
}

void PopupThunderPack::Update() {
  kelvaris::screens::StepTimedOffer(*gameObject(), kTimerKey, _txtTimer.get(), _txtPrice.get(),
                                    Util::kelvaris_thunderpack_100, shownSeconds_);
}

void PopupThunderPack::GetSkill() {
  const engine::Ref<PopupThunderPack> self(this);
  kelvaris::screens::BuyProduct(std::string(Util::kelvaris_thunderpack_100), [self](bool rst, const std::string&) {
    // A failed purchase leaves the offer and its timer untouched.
    if (!rst) return;
    PopupThunderPack* panel = self.get();
    Grant(panel ? panel->_popupGetRelics.get() : nullptr);
    if (panel) panel->gameObject()->SetActive(false);
  });
}
