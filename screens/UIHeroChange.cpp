/*
 * Runs the hero screen around one value, _selectIdx. Opening the screen sets it from the player
 * data, a cell tap changes it, and RefreshUI derives marks, labels, buttons and preview from it.
 * The buy button branches on the same index to an event panel, a jewel purchase or the store, and
 * store results come back through OnCompleteIapRefresh. Code that changes the selection, ownership
 * or equipped hero has to call RefreshUI afterwards, as nothing here redraws by itself.
 */
#include "screens/UIHeroChange.h"

#include <string>

#include "battle/units/HeroEntity.h"
#include "data/player/MNData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/CvsLoading.h"
#include "flow/MNGame.h"
#include "framework/IndexGuard.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"
#include "screens/HeroPreview.h"
#include "screens/LobbyRequests.h"
#include "screens/ScreenViews.h"
#include "sdk/MNAppEvent.h"

using kelvaris::screens::Show;

namespace {

// Element i of marks shown exactly when pick(i).
template <class Pick>
void ShowEach(const std::vector<engine::Ref<engine::SceneObject>>& marks, Pick pick) {
  for (size_t i = 0; i < marks.size(); ++i) Show(marks[i], pick(static_cast<int32_t>(i)));
}

// A hero index from a record: itself when the screen has that hero, else none (-1, no mark).
int32_t MarkIndex(int32_t hero) {
  // ShowEach counts from 0, so -1 matches no element and no equipped mark is lit. OnEnable treats
  // an unknown hero differently and selects hero 0.
  return kelvaris::IndexGuard::InRange("hero", hero, UIHeroChange::kHeroCount) ? hero : -1;
}

// The dated-event hero's season: the event panel in season, "local_258" outside it.
void OpenEventOf(int32_t eventType) {
  const MNData* data = MNData::ins.get();
  CvsInven* menu = CvsInven::ins.get();
  // The running event has to be the hero's own: hero 5 asks for type 2, heroes 6 and 7 for type 1.
  // Missing data or a missing menu ends in the same message.
  if (!data || data->GetEventType() != eventType || !menu) {
    kelvaris::screens::FloatText("local_258");
    return;
  }
  menu->PopupAllClose();
  menu->OnClickEvent();
}

}  // namespace

std::string_view UIHeroChange::ProductId(int32_t hero) {
  switch (hero) {
    case 1: return kelvaris::Util::kelvaris_hero_1_100;
    case 2: return kelvaris::Util::kelvaris_hero_2_100;
    case 4: return kelvaris::Util::kelvaris_hero_4_100;
    case 8: return kelvaris::Util::kelvaris_hero_8_100;
    // OnCompleteIapRefresh relies on the empty id to tell heroes without a store product apart.
    default: return {};
  }
}

void UIHeroChange::Awake() {
  ins = this;
  // The listeners test this Ref before calling, so a click after the screen is gone does nothing.
  const engine::Ref<UIHeroChange> self(this);
  if (engine::ui::Button* buy = _btnBuy.get()) {
    buy->onClick.Add([self] {
      if (UIHeroChange* s = self.get()) s->OnClickBuy();
    });
  }
  if (engine::ui::Button* eq = _btnEq.get()) {
    eq->onClick.Add([self] {
      if (UIHeroChange* s = self.get()) s->OnClickEq();
    });
  }
}

void UIHeroChange::OnEnable() {
  // A hero this build does not know opens on hero 0.
  if (MNData* data = MNData::ins.get()) _selectIdx = kelvaris::IndexGuard::Hero(data->GetHeroIdx());
  // Has to follow the selection above, which decides everything RefreshUI shows.
  RefreshUI();
  RefreshIapPriceText();
  if (MNAppEvent* events = MNAppEvent::ins.get()) events->HeroChangeBtnClick();
  Show(_goNoti, false);
}

void UIHeroChange::OnClickCell(int32_t selectIdx) {
  // Checked before the assignment, so index 9 or -1 leaves the current selection and drawing
  // alone.
  if (selectIdx < 0 || selectIdx >= kHeroCount) {
    Debug::LogWarning("UIHeroChange: no hero cell " + std::to_string(selectIdx));
    return;
  }
  _selectIdx = selectIdx;
  RefreshUI();
}

engine::ui::Text* UIHeroChange::PriceLabel(int32_t hero) const {
  switch (hero) {
    case 1: return _txtHeroPrice1.get();
    case 2: return _txtHeroPrice2.get();
    case 3: return _txtHeroPrice3.get();
    case 4: return _txtHeroPrice4.get();
    case 5:
    case 6:
    case 7: return _txtHeroPrice5.get();
    case 8: return _txtHeroPrice8.get();
    default: return nullptr;
  }
}

void UIHeroChange::RefreshUI() {
  // Null for hero 0, in which case the loop below matches no label and hides all of them. For hero
  // 6 it is label 5, so that one stays and the others go.
  engine::ui::Text* shownPrice = PriceLabel(_selectIdx);
  for (engine::ui::Text* label : {_txtHeroPrice1.get(), _txtHeroPrice2.get(), _txtHeroPrice3.get(),
                                  _txtHeroPrice4.get(), _txtHeroPrice5.get(), _txtHeroPrice8.get()}) {
    if (label) label->gameObject()->SetActive(label == shownPrice);
  }
  MNData* data = MNData::ins.get();
  const int32_t equipped = data ? MarkIndex(data->GetHeroIdx()) : -1;
  ShowEach(_goEq, [&](int32_t i) { return i == equipped; });
  ShowEach(_goSelect, [&](int32_t i) { return i == _selectIdx; });
  ShowEach(goLock, [&](int32_t i) { return !data || !data->HasHero(i); });

  // Hero 0 counts as owned without asking the record, so it is never offered for sale.
  const bool owned = _selectIdx == 0 || (data && data->HasHero(_selectIdx));
  if (engine::ui::Button* buy = _btnBuy.get()) buy->gameObject()->SetActive(!owned);
  // The equipped hero is owned and equals the selection, so it gets neither button.
  if (engine::ui::Button* eq = _btnEq.get()) eq->gameObject()->SetActive(owned && _selectIdx != equipped);
  ShowEach(_txtDesc, [&](int32_t i) { return i == _selectIdx; });
  kelvaris::screens::ShowHeroPreview(_skeleton.get(), _selectIdx);
}

void UIHeroChange::RefreshIapPriceText() {
  for (int32_t hero : {1, 2, 4, 8}) {
    engine::ui::Text* label = PriceLabel(hero);
    if (!label) continue;
    // A price the store has not delivered leaves the label as it was.
    std::string price = kelvaris::Util::GetInAppPriceStr(ProductId(hero));
    if (!price.empty()) label->SetText(std::move(price));
  }
  // Label 5 belongs to heroes without a store product, so its text is fixed here and not asked of
  // the store.
  if (engine::ui::Text* label = _txtHeroPrice5.get()) label->SetText("1,500");
}

void UIHeroChange::OnClickBuy() {
  // Event heroes return at once, hero 3 leaves the switch for the jewel purchase below, and the
  // remaining heroes go to the store.
  switch (_selectIdx) {
    case 5: OpenEventOf(2); return;
    case 6:
    case 7: OpenEventOf(1); return;
    case kJewelHero: break;
    default: OnClickIapBuy(); return;
  }
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogError("UIHeroChange: no player data to buy hero 3 with");
    return;
  }
  // The exact price is enough: 1500 jewels buy the hero and leave 0, while 1499 are refused.
  if (data->GetJewel() < kJewelHeroPrice) {
    kelvaris::screens::FloatText("local_45");
    return;
  }
  // Sent only after the price check, so a refused purchase reports nothing.
  if (MNAppEvent* events = MNAppEvent::ins.get()) events->FirstHeroBuy(kJewelHero);
  // The spend and the hire reach the device in one save, so no kill in between keeps one without the other.
  data->UseJewel(kJewelHeroPrice, true, eGemConsumWhere::Hero3Buy);
  data->HireHero(kJewelHero);
  data->SaveUserDataLocal();
  RefreshUI();
}

void UIHeroChange::OnClickIapBuy() {
  if (!gameObject()->activeInHierarchy()) return;
  // The data layer's purchase step grants the hero and calls OnCompleteIapRefresh.
  kelvaris::screens::BuyProduct(std::string(ProductId(_selectIdx)), [](bool, const std::string&) {}, true);
}

void UIHeroChange::OnClickEq() {
  // Only a stage hero that exists and is dead blocks the change; with no stage hero the equip goes
  // ahead.
  if (HeroEntity* hero = MNGame::StageHero(); hero && hero->IsDeath()) {
    kelvaris::screens::FloatText("local_223");
    return;
  }
  MNData* data = MNData::ins.get();
  if (!data) return;
  data->SetHeroIdx(_selectIdx);
  data->SaveUserDataLocal();
  RefreshUI();
}

void UIHeroChange::OnCompleteIapRefresh(bool rst, std::string_view pid) {
  // The oldest entry goes before the new one is added, so the list never holds more than 64.
  if (iapRefreshes.size() >= kProbesKept) iapRefreshes.erase(iapRefreshes.begin());
  iapRefreshes.push_back({rst, std::string(pid)});
  const std::string_view selected = ProductId(_selectIdx);
  // With hero 4 selected, a success for "kelvaris_hero_4_100" sends the event and a success for a
  // jewel pack does not. The empty check keeps a hero without a product from matching an empty
  // pid.
  if (rst && !selected.empty() && pid == selected) {
    if (MNAppEvent* events = MNAppEvent::ins.get()) events->FirstHeroBuy(_selectIdx);
  }
  // Runs for failures too; otherwise a cancelled purchase would leave the blocker over the screen.
  CvsLoading::SetActive(false);
  RefreshUI();
}
