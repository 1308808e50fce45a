/*
 * Runs the Halloween event shop: it decides which rows are offered, grants what a row stands for
 * and charges tokens afterwards. ItemOf is the one table that turns a row's index into a reward,
 * and both the availability check and the grant use it, so they cannot disagree. A row tap reaches
 * OnClickListItem, which charges and refreshes the rows after a successful buy. GrantItem also
 * accepts a null shop and then uses the lobby's shared reveal panels.
 */
#include "screens/PopupHalloweenEvent.h"

#include <memory>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSPetData.h"
#include "data/player/SSRelicsData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/eSkillType.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "framework/LanguageManager.h"
#include "framework/MNRes.h"
#include "screens/CvsInven.h"
#include "screens/ItemGachaProbabilityPop.h"
#include "screens/PeriodEvent.h"
#include "screens/PeriodPopupListItem.h"
#include "screens/PopupGetPet.h"
#include "screens/PopupGetRelics.h"
#include "screens/ScreenViews.h"
#include "screens/UIHalloweenPack.h"
#include "ui_kit/UIFade.h"

namespace {

// Skill, Hero and Pet name one fixed reward and can become unavailable; the Random kinds can be
// bought again and again.
enum class Kind { None, Skill, Hero, Pet, RandomSkills, RandomRelics, RandomItems, RandomPets };

struct EventItem {
  Kind kind = Kind::None;
  int32_t what = 0;  // skill type, hero or pet id
};

// The index is an identifier and not a position: 2 is hero 5, while 102 is hero 6. An unknown
// index gives Kind::None, which is neither offered nor granted.
EventItem ItemOf(int32_t itemIndex) {
  switch (itemIndex) {
    case 0: return {Kind::Skill, static_cast<int32_t>(eSkillType::PassiveDoubleCasting)};
    case 1: return {Kind::Skill, static_cast<int32_t>(eSkillType::PassiveAdditionalDamageToBoss)};
    case 100: return {Kind::Skill, static_cast<int32_t>(eSkillType::Cherryblossomblow)};
    case 101: return {Kind::Skill, static_cast<int32_t>(eSkillType::PassiveMaxMana)};
    case 2: return {Kind::Hero, 5};
    case 102: return {Kind::Hero, 6};
    case 103: return {Kind::Hero, 7};
    case 3: return {Kind::Pet, 21};
    case 4: return {Kind::Pet, 22};
    case 104: return {Kind::Pet, 23};
    case 5: return {Kind::RandomSkills, 0};
    case 6: return {Kind::RandomRelics, 0};
    case 7: return {Kind::RandomItems, 0};
    case 8: return {Kind::RandomPets, 0};
    default: return {};
  }
}

std::string Text(std::string_view key) { return kelvaris::screens::LocalText(key); }

// The shop's own panel is preferred, with the lobby's shared one as the fallback. A null result
// has to stop the grant, because this panel is also what hands out the pets.
PopupGetPet* PetReveal(PopupHalloweenEvent* shop) {
  PopupGetPet* popup = shop && shop->_popupPetGet ? shop->_popupPetGet.get() : PopupGetPet::Instance.get();
  if (!popup) Debug::LogError("PopupHalloweenEvent: no pet reveal; the pets are not granted");
  return popup;
}

// One given pet (petIdx above 0), else cnt random ones, granted and shown by the pet reveal.
bool GrantPets(PopupHalloweenEvent* shop, int32_t petIdx, int32_t cnt) {
  PopupGetPet* pets = PetReveal(shop);
  if (!pets) return false;
  // With a given pet, cnt plays no part; it counts for random pets alone.
  if (petIdx > 0) {
    pets->InitWithSpecificIndex(petIdx);
  } else {
    pets->InitWithRandom(cnt);
  }
  return true;
}

bool GrantSkill(MNData& data, eSkillType type, PopupHalloweenEvent* shop) {
  auto entry = data.GetSkillData(type);
  if (!entry) {
    Debug::LogError("PopupHalloweenEvent: no skill " + std::to_string(static_cast<int32_t>(type)) + " to add a card to");
    return false;
  }
  // The reveal shows the card as it was before the grant.
  auto shown = std::make_shared<SSSkillData>(*entry);
  // The snapshot above must be made before this call, and the save follows at once, so the card is
  // stored before any reveal starts.
  data.AddSkillCnt(type, 1);
  data.SaveUserSkillDataLocal();
  CvsInven* menu = CvsInven::ins.get();
  // The card is already granted and saved here, so a missing menu costs the animation and still
  // counts as success.
  if (!menu) return true;
  // Called without a shop, the refresh falls back to the current instance, which may itself be
  // null; the callback checks for that.
  const engine::Ref<PopupHalloweenEvent> self(shop ? shop : PopupHalloweenEvent::ins.get());
  // The rows are refreshed when the reveal closes, because the card may have raised the skill from
  // level 0, which takes its row off the list.
  menu->GetSkill({shown}, {1}, [self] {
    if (PopupHalloweenEvent* s = self.get()) s->UpdateItems();
  });
  return true;
}

void GrantRelics(MNData& data, PopupHalloweenEvent* shop) {
  std::vector<std::shared_ptr<SSRelicsData>> drawn;
  for (int32_t i = 0; i < PopupHalloweenEvent::kRandomBundleCount; ++i) {
    // A draw that returns nothing is skipped, so the reveal may show fewer relics than the bundle
    // count.
    if (auto relic = data.CreateRandomRelics()) drawn.push_back(std::move(relic));
  }
  PopupGetRelics* reveal =
      shop && shop->popupGetRelics ? shop->popupGetRelics.get() : PopupGetRelics::Instance.get();
  if (reveal) {
    reveal->SetPopupData(drawn).Show();
  } else {
    Debug::LogWarning("PopupHalloweenEvent: no relic reveal; the relics are granted unseen");
  }
  // The relics were created in the player's data above, so the save runs with or without a reveal.
  data.SaveUserRelicsDataLocal();
}

}  // namespace

const PeriodEventData* PopupHalloweenEvent::periodEventData() const { return &PeriodEvent::HalloweenEventData(); }

// Registers this panel as the current instance and connects each row's purchase event to
// OnClickListItem. Handlers are added here and not in OnShow, or each opening would add another
// and a single tap would buy several times.
void PopupHalloweenEvent::Awake() {
  ins = this;
  PopupPeriodEvent::Awake();
  const engine::Ref<PopupHalloweenEvent> self(this);
  for (const auto& row : periodPopupListItems) {
    if (PeriodPopupListItem* item = row.get()) {
      // The handler resolves the Ref on every call, so an event that arrives after the shop is
      // destroyed does nothing.
      item->OnProcessPurchase.Add([self](int32_t itemIndex) {
        if (PopupHalloweenEvent* shop = self.get()) shop->OnClickListItem(itemIndex);
      });
    }
  }
}

void PopupHalloweenEvent::OnShow() {
  PopupPeriodEvent::OnShow();
  UpdateItems();
  WritePetLines();
}

// Fills the configured pet labels with their level 1 values. A missing label is passed over
// silently, while a missing table row is logged and leaves the label's text as it was.
void PopupHalloweenEvent::WritePetLines() {
  auto spec = SpecDataManager::Instance();
  for (const PetDescText& line : _petDescTextSetting) {
    engine::ui::Text* label = line._txtDesc.get();
    if (!label) continue;
    auto row = spec ? spec->GetSpecPetData(line._petIdx) : nullptr;
    if (!row) {
      Debug::LogWarning("PopupHalloweenEvent: no row for pet " + std::to_string(line._petIdx) + "'s description");
      continue;
    }
    const std::string format = Text("petDesc_" + std::to_string(line._petIdx));
    // A zero otherValue means that the description takes one number, so such a text must not refer
    // to a second argument.
    const std::string text = row->otherValue != 0 ? engine::text::Format(format, row->baseValue, row->otherValue)
                                                  : engine::text::Format(format, row->baseValue);
    label->SetText("<color=orange>Lv.1 :</color> " + text);
  }
}

// A fixed skill or pet is offered while its entry exists at level 0, and a hero while not yet
// owned. Index 3, for example, stays available until pet 21 leaves level 0. Random bundles are
// available whenever player data is present.
bool PopupHalloweenEvent::IsValidItem(int32_t itemIndex) {
  const EventItem item = ItemOf(itemIndex);
  MNData* data = MNData::ins.get();
  if (item.kind == Kind::None) return false;
  if (!data) return false;
  switch (item.kind) {
    case Kind::Skill: {
      auto entry = data->GetSkillData(static_cast<eSkillType>(item.what));
      return entry && entry->lv == 0;
    }
    case Kind::Hero: return !data->HasHero(item.what);
    case Kind::Pet: {
      auto entry = data->GetPetData(item.what);
      return entry && entry->lv == 0;
    }
    default: return true;
  }
}

// Returns true when the reward was handed over, which lets a caller decide whether to charge for
// it. A fixed skill can be granted without the menu, but random skills and items are drawn by the
// menu itself, so without one they leave the switch and report failure.
bool PopupHalloweenEvent::GrantItem(int32_t itemIndex, PopupHalloweenEvent* shop) {
  const EventItem item = ItemOf(itemIndex);
  MNData* data = MNData::ins.get();
  if (item.kind == Kind::None || !data) {
    Debug::LogWarning("PopupHalloweenEvent: event item " + std::to_string(itemIndex) + " grants nothing");
    return false;
  }
  CvsInven* menu = CvsInven::ins.get();
  switch (item.kind) {
    case Kind::Skill: return GrantSkill(*data, static_cast<eSkillType>(item.what), shop);
    case Kind::Hero:
      // The hero is hired before being made current, and the single save after both steps stores
      // them together.
      data->HireHero(item.what);
      data->SetHeroIdx(item.what);
      data->SaveUserDataLocal();
      MNRes::ShowSimpleAleart(Text("local_48"));
      return true;
    case Kind::Pet: return GrantPets(shop, item.what, 1);
    case Kind::RandomSkills:
      if (!menu) break;
      menu->GetRandomSkill(kRandomSkillCards, false);
      return true;
    case Kind::RandomRelics: GrantRelics(*data, shop); return true;
    case Kind::RandomItems:
      if (!menu) break;
      menu->GetRandomItem(kRandomBundleCount, false);
      return true;
    case Kind::RandomPets: return GrantPets(shop, 0, kRandomBundleCount);
    case Kind::None: break;
  }
  Debug::LogError("PopupHalloweenEvent: no menu to grant event item " + std::to_string(itemIndex));
  return false;
}

// Rows are matched by the index each one carries, so their order in the list does not matter. This
// has to run after every grant that can use up a one-time reward.
void PopupHalloweenEvent::UpdateItems() {
  for (const auto& row : periodPopupListItems) {
    if (PeriodPopupListItem* item = row.get()) item->gameObject()->SetActive(IsValidItem(item->index));
  }
  if (UIHalloweenPack* pack = _uiHalloweenPack.get()) pack->RefreshCells();
}

void PopupHalloweenEvent::OnClickListItem(int32_t itemIndex) {
  // Tokens pay only for what was granted.
  if (!OnBuy(itemIndex)) return;
  // The price belongs to the row, so the row with the bought index is looked up and charged;
  // stopping at the first match prevents a double charge.
  for (const auto& row : periodPopupListItems) {
    PeriodPopupListItem* item = row.get();
    if (item && item->index == itemIndex) {
      item->ConsumCurruncy();
      break;
    }
  }
  // The token label is written after the charge, or it would still show the old balance.
  UpdateEventCurrencyText();
  UpdateItems();
}

void PopupHalloweenEvent::ShowDungeon() {
  if (engine::SceneObject* panel = _popupDungeon.get()) UIFade::SetActiveFx(*panel, true);
}

void PopupHalloweenEvent::OnClickItemGachaProbability() { ItemGachaProbabilityPop::ShowPop(false); }

// An index above 0 gives that pet; 0 or less would fall through to one random pet.
void PopupHalloweenEvent::OnBuyPet(int32_t petIndex) { GrantPets(this, petIndex, 1); }
