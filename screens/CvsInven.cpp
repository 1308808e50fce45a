// The menu canvas's life steps, its tabs and panels, the back key, the dots and the one-time questions.
#include "screens/CvsInven.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "data/player/MNData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNObjectPool.h"
#include "framework/MNPoolHandle.h"
#include "framework/MNRes.h"
#include "framework/NumberUtil.h"
#include "framework/Preference.h"
#include "framework/StringConst.h"
#include "framework/Util.h"
#include "online/NetworkManager.h"
#include "screens/CellRelics.h"
#include "screens/PopupGetSkill.h"
#include "screens/PopupRebirth.h"
#include "screens/PopupRelics.h"
#include "screens/PopupShop.h"
#include "screens/PopupSkill.h"
#include "screens/ScreenViews.h"
#include "screens/UIHalloweenPack.h"
#include "screens/UI_HalloweenCurruncy.h"
#include "screens/PopupUpdateNote.h"
#include "screens/UIHeroChange.h"
#include "ui_kit/PopupQuestion.h"
#include "ui_kit/UEPopup.h"
#include "ui_kit/UIFade.h"

using engine::SceneObject;

namespace {

constexpr std::string_view kSaveNoticeKey = "SAVE_DESC";
constexpr std::string_view kChangeNameKey = "CONVERT_DATA_CHANGE_NAME";
constexpr std::string_view kReviewKey = "REVIEW_POPUP";
// One flag for each equipment type; RefreshNoti lights the single equipment dot when at least one
// of them is on.
constexpr std::array<std::string_view, CvsInven::kEquipmentTypes> kItemNotiKeys{
    "ITEM_NEW_NOTI_0", "ITEM_NEW_NOTI_1", "ITEM_NEW_NOTI_2", "ITEM_NEW_NOTI_3", "ITEM_NEW_NOTI_4"};

// A flag that was never stored reads as 0 and so counts as off, as does any value other than 1.
bool IsOn(std::string_view key) { return LocalPrefsEx::getInt(key, 0) == 1; }

using kelvaris::screens::Show;

void FadeOut(const engine::Ref<UIFade>& panel) {
  if (UIFade* fade = panel.get()) fade->SetActiveFx(false);
}

}  // namespace

// ---- Life steps

void CvsInven::Awake() {
  if (PopupQuestion* quit = _popupQuit.get()) quit->OnClickConfirm = [] { engine::Application::Quit(); };
  if (PopupQuestion* review = _popupReview.get()) {
    review->OnClickConfirm = [] {
      // The address is asked for at the click, so an empty one is reported then and nothing is
      // opened.
      const std::string page = StringConst::MARKET_URL();
      if (page.empty()) {
        Debug::LogError("CvsInven: no store page address to open");
        return;
      }
      engine::Application::OpenURL(page);
    };
  }
  // Set before the panels below are shown, so whatever their opening runs can already reach the
  // menu through ins.
  ins = this;
  // Any difference from the stored number opens the notes, not only a higher version. With nothing
  // stored the number reads as 0.
  if (Preference::LoadPreference(Pref::PATCH_NOTE, 0) != NumberUtil::GetVersionAsNumber()) {
    if (PopupUpdateNote* notes = _popupUpdateNote.get()) notes->Show();
  }
  MNData* data = MNData::ins.get();
  // This depends only on the level and the missing hero, so the panel opens again at each Awake
  // until the hero is owned.
  if (data && data->GetUserLevel() >= kNataLevel && !data->HasHero(kNataHero)) {
    if (UIFade* nata = _goNata.get()) nata->SetActiveFx(true);
  }
}

void CvsInven::Start() {
  if (LocalPrefsEx::getInt(kChangeNameKey, 0) != 1) return;
  // The name a converted account brought along is sent again at every entry; the answer changes nothing.
  MNData* data = MNData::ins.get();
  auto network = NetworkManager::Instance();
  if (!data || !network) {
    Debug::LogWarning("CvsInven: no player data or server client to send the converted nickname");
    return;
  }
  network->ChangeNickName(data->GetNickName(), [](NetworkState, bool) {});
}

void CvsInven::OnEnable() {
  StartRoutine(RefreshNextFrame());
  // OnClickSavePopupOk adds one per confirmation, so the notice returns at each enable until the
  // count reaches kSaveNoticeConfirms.
  Show(_goPopupSave, LocalPrefsEx::getInt(kSaveNoticeKey, 0) < kSaveNoticeConfirms);
  // Both mail dots start hidden; RefreshPostNoti lights them when there is mail.
  Show(_goPostNoti, false);
  Show(_goOptionNoti, false);
}

engine::Routine CvsInven::RefreshNextFrame() {
  co_await engine::NextFrame{};
  CheckPvpOpen();
  // CheckPvpOpen ends with the same refresh but returns early without player data; this call
  // covers that case.
  RefreshNoti();
}

void CvsInven::Update() {
  CheckPackTimer();
  CheckBackKey();
}

// One press does one step: an open popup handles the key, otherwise open panels close, and only
// with neither does the quit question appear.
void CvsInven::CheckBackKey() {
  if (!engine::input::Input::GetKeyDown(engine::input::KeyCode::Escape)) return;
  // A popup takes the key itself (only the topmost closes); the panels behind it stay as they are.
  if (UEPopup::HasPopup()) return;
  // The result tells whether a panel was really closed, which keeps the quit question from
  // appearing on the same press.
  if (PopupAllClose()) return;
  if (PopupQuestion* quit = _popupQuit.get()) quit->gameObject()->SetActive(true);
}

// ---- Tabs and panels

void CvsInven::OnClickBottomButton(int32_t idx) {
  Probe(bottomButtonTabs, idx);
  if (idx == kPanelRelics || idx == kPanelStages) {
    // A best wave equal to the limit is still locked. Without player data the check does not apply
    // and the tab opens.
    if (MNData* data = MNData::ins.get(); data && data->GetBestWave() <= kLockedTabsBestWave) return;
  }
  // An index outside the list and an empty entry both become null, so the one check below handles
  // both.
  SceneObject* panel = idx >= 0 && static_cast<size_t>(idx) < _goPopupList.size()
                           ? _goPopupList[static_cast<size_t>(idx)].get()
                           : nullptr;
  if (!panel) {
    Debug::LogError("CvsInven: no menu panel " + std::to_string(idx));
    return;
  }
  // Must be read before PopupAllClose, which closes this panel as well. Read afterwards it would
  // be false each time, and a second tap on an open tab would reopen the panel instead of closing
  // it.
  const bool wasOpen = panel->activeSelf();
  PopupAllClose();
  if (!wasOpen) UIFade::SetActiveFx(*panel, true);
}

// Switches the panels off at once, without a fade, and walks the whole list even after the first
// open one. The return value is true only when something was open; CheckBackKey relies on that.
bool CvsInven::PopupAllClose() {
  ++popupAllCloseCount;
  bool closed = false;
  for (const auto& ref : _goPopupList) {
    SceneObject* panel = ref.get();
    if (!panel || !panel->activeSelf()) continue;
    panel->SetActive(false);
    closed = true;
  }
  return closed;
}

void CvsInven::OpenHalloweenPopup() {
  SceneObject* panel =
      static_cast<size_t>(kPanelEventShop) < _goPopupList.size() ? _goPopupList[kPanelEventShop].get() : nullptr;
  if (!panel) {
    Debug::LogError("CvsInven: no event shop panel");
    return;
  }
  // Unlike OnClickBottomButton, this does not close the other panels first, and calling it again
  // does not toggle the panel off.
  UIFade::SetActiveFx(*panel, true);
}

void CvsInven::OnClickEvent() {
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogWarning("CvsInven: no player data to choose the event panel");
    return;
  }
  // Event type 1 chooses _goEvent2; any other value chooses _goEvent1.
  const engine::Ref<UIFade>& panel = data->GetEventType() == 1 ? _goEvent2 : _goEvent1;
  if (UIFade* fade = panel.get()) fade->SetActiveFx(true);
}

void CvsInven::CloseEventPopup() {
  ++closeEventPopupCount;
  // Fades out both panels, so it need not know which one the event type had chosen.
  FadeOut(_goEvent2);
  FadeOut(_goEvent1);
}

void CvsInven::OnClickSavePopupOk() {
  LocalPrefsEx::setInt(kSaveNoticeKey, LocalPrefsEx::getInt(kSaveNoticeKey, 0) + 1);
  Show(_goPopupSave, false);
}

// ---- Dots and questions

void CvsInven::CheckPvpOpen() {
  MNData* data = MNData::ins.get();
  if (!data) return;
  // Reaching exactly PVP_OPEN_STAGE already removes the lock. The refresh has to follow, because
  // RefreshNoti reads the lock object and not the wave.
  Show(_goPvpLock, data->GetBestWave() < kelvaris::Util::PVP_OPEN_STAGE);
  RefreshNoti();
}

void CvsInven::RefreshNoti() {
  const SceneObject* lock = _goPvpLock.get();
  // With no lock object wired, PvP counts as open.
  const bool pvpOpen = !lock || !lock->activeSelf();
  // The dot shows until PVP_FIRST_NOTI is stored with a value other than 0, and again while the
  // new-tier flag is on. A closed PvP suppresses both reasons.
  Show(_goPvpNoti,
       pvpOpen && (LocalPrefsEx::getInt("PVP_FIRST_NOTI", 0) == 0 || IsOn(kelvaris::Util::PVP_NEW_TIER_SHOW)));
  Show(_goShopNoti, IsOn("SHOP_NOTI"));
  Show(_goSkillNoti, IsOn("SKILL_NEW_NOTI_"));
  Show(_goRelicsNoti, IsOn("RELICS_NOTI"));
  bool newItem = false;
  for (std::string_view key : kItemNotiKeys) {
    if (IsOn(key)) {
      newItem = true;
      break;
    }
  }
  Show(_goEqNoti, newItem);
}

void CvsInven::RefreshPostNoti() {
  MNData* data = MNData::ins.get();
  // Missing player data is treated as no mail, so both dots go out.
  const bool mail = data && data->ExistMail;
  Show(_goPostNoti, mail);
  Show(_goOptionNoti, mail);
  if (!mail) return;
  // Reached on each call while there is mail, so a repeated refresh floats the text again.
  kelvaris::screens::FloatText("Post_desc_1");
}

void CvsInven::ShowReviewPopup() {
  if (LocalPrefsEx::getInt(kReviewKey, 0) != 0) return;
  // Written before the popup is looked up, so the question counts as asked even if no popup is
  // wired, and it is not asked twice.
  LocalPrefsEx::setInt(kReviewKey, 1);
  if (PopupQuestion* review = _popupReview.get()) UIFade::SetActiveFx(*review->gameObject(), true);
}

void CvsInven::ShowLevelUp() {
  // The banner (FX_LevelUp) runs from its enable and switches itself off; one already showing goes on.
  if (SceneObject* banner = _goLevelUp.get()) banner->SetActive(true);
}

// ---- Entries of the screens built elsewhere

void CvsInven::RefreshSkill() {
  if (PopupSkill* skills = _popupSkill.get()) skills->RefreshCells();
}

void CvsInven::RefreshRelics() {
  ++relicsRefreshCount;
  if (PopupRelics* relics = _popupRelics.get()) relics->RefreshCells();
}

void CvsInven::CreateRelics(engine::Vector3 uiPos, std::shared_ptr<SSRelicsData> relicsData) {
  // The probe is given its own copy of the pointer, because relicsData is moved into the cell
  // further down.
  Probe(relicFlights, RelicFlight{uiPos, relicsData});
  MNObjectPool* pool = MNObjectPool::instance.get();
  SceneObject* obj = pool ? pool->PopFromPool(CellRelics::kFxPoolKey, gameObject()) : nullptr;
  CellRelics* cell = obj ? obj->GetComponent<CellRelics>() : nullptr;
  if (!cell) {
    // The relic is granted already; only its picture cannot fly.
    if (!warnedNoRelicFx_) {
      warnedNoRelicFx_ = true;
      Debug::LogWarning(std::string("CvsInven::CreateRelics: no pooled ") + CellRelics::kFxPoolKey + " cell to fly");
    }
    // An object without the cell component still goes back, otherwise the pool would lose it.
    if (pool && obj) pool->PushToPool(CellRelics::kFxPoolKey, obj);
    return;
  }
  engine::Transform* t = obj->transform();
  // Starts at zero so that the scale tween below makes the relic pop up to half size within 0.1 s.
  t->SetLocalScale(engine::Vector3::zero());
  t->SetPosition(uiPos);
  cell->Init(std::move(relicsData), false, true);
  const engine::Transform* icon = _tsRelicsIcon.get();
  // Without an icon the relic's own start is the target: it drifts sideways and comes back.
  const engine::Vector3 target = icon ? icon->position() : uiPos;
  namespace tw = engine::tween;
  tw::Scale(t, 0.5f, 0.1f);
  // X and y run separately to bend the path. X drifts by up to 2 units for half a second and then
  // heads for the target in the other half, while y takes the full second. From x = 1 with a drift
  // of 2, the relic is at 3 after 0.5 s and on the target at 1 s.
  tw::NewSequence()
      .Append(tw::MoveX(t, engine::Random::Default().Range(-2.0f, 2.0f), 0.5f).SetRelative())
      .Append(tw::MoveX(t, target.x, 0.5f))
      .SetTarget(obj);
  // The callbacks run later, when the pooled object may be gone or back in the pool, so each asks
  // the handle again and stops if it yields nothing.
  const MNPoolHandle handle(obj);
  tw::MoveY(t, target.y, 1.0f).OnComplete([handle] {
    SceneObject* flying = handle.get();
    if (!flying) return;
    // The object is returned only after the shrink has finished; returning it earlier would cut
    // the picture off.
    tw::Scale(flying->transform(), 0.0f, 0.15f).OnComplete([handle] {
      SceneObject* done = handle.get();
      MNObjectPool* owner = MNObjectPool::instance.get();
      if (done && owner) owner->PushToPool(CellRelics::kFxPoolKey, done);
    });
  });
}

// The wired shop comes first and the shop's own instance is the fallback; the result can be null,
// so callers check it.
PopupShop* CvsInven::Shop() const { return _popupShop ? _popupShop.get() : PopupShop::ins.get(); }

void CvsInven::RefreshShopItemLevel() {
  ++shopItemLevelRefreshCount;
  // Refreshes only a shop that is visible, including its parents; a hidden one is left alone.
  if (PopupShop* shop = Shop(); shop && shop->gameObject()->activeInHierarchy()) shop->RefreshLevelText();
}

void CvsInven::GetSkillPopup(std::shared_ptr<SSSkillData> tempSkillData, int32_t addCnt) {
  Probe(skillRewards, SkillReward{tempSkillData, addCnt});
  if (PopupGetSkill* reveal = SkillReveal()) reveal->Init(std::move(tempSkillData), addCnt);
}

void CvsInven::GetSkill(std::vector<std::shared_ptr<SSSkillData>> tempSkillDataList, std::vector<int32_t> addCnt,
                        std::function<void()> onClose) {
  Probe(skillListRewards, SkillListReward{tempSkillDataList, addCnt, static_cast<bool>(onClose)});
  PopupGetSkill* reveal = SkillReveal();
  if (!reveal) {
    // Nothing to wait for: the cards are granted already.
    if (onClose) onClose();
    return;
  }
  // Set before InitMulti starts the reveal, so the callback is in place by the time the panel can
  // close.
  if (onClose) reveal->onCloseEvent = std::move(onClose);
  reveal->InitMulti(std::move(tempSkillDataList), std::move(addCnt));
}

void CvsInven::RefreshShopGoldCnt() {
  ++shopGoldRefreshCount;
  if (PopupShop* shop = Shop(); shop && shop->gameObject()->activeInHierarchy()) shop->RefreshGoldCnt();
}

void CvsInven::IapTextPriceUpdate() {
  ++iapPriceUpdateCount;
  // Unlike the level and gold refreshes, prices are also updated while the shop is hidden.
  if (PopupShop* shop = Shop()) shop->RefreshIapPrice();
  if (UIHeroChange* heroes = _heroChange.get()) heroes->RefreshIapPriceText();
  if (PopupRebirth* rebirth = PopupRebirth::ins.get()) rebirth->RefreshIapPrice();
}

void CvsInven::OnClickDrawShopMove() {
  if (PopupShop* shop = Shop()) shop->OnMoveDrawRoot();
}

void CvsInven::GetThunderSkillPackBuy(std::vector<std::shared_ptr<SSSkillData>> before) {
  ++thunderSkillPackGrants;
  if (PopupGetSkill* reveal = SkillReveal()) reveal->ThunderSkillPackBuy(std::move(before));
}

void CvsInven::GetRandomSkill(int32_t count, bool thunderOnly) {
  Probe(randomSkillDraws, SkillDraw{count, thunderOnly});
  if (PopupGetSkill* reveal = SkillReveal()) {
    reveal->RandomSkill(count, thunderOnly);
  } else if (PopupGetSkill::GrantRandom(count, thunderOnly)) {
    RefreshNoti();
  }
}

PopupGetSkill* CvsInven::SkillReveal() const {
  // The wired panel is preferred over the shared instance. Null is logged here, so callers need
  // only skip their work.
  if (PopupGetSkill* reveal = _popupGetSkill.get()) return reveal;
  if (PopupGetSkill* reveal = PopupGetSkill::Instance.get()) return reveal;
  Debug::LogWarning("CvsInven: no skill reveal panel");
  return nullptr;
}

void CvsInven::GetHalloweenCnt(int32_t count) {
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogError("CvsInven::GetHalloweenCnt: no player data to add " + std::to_string(count) + " event tokens to");
    return;
  }
  // Added and saved before the first token flies, so the balance does not depend on the animation
  // reaching its end.
  data->AddEventCurrency(count);
  data->SaveUserDataLocal();
  CreateHalloweenCurruncy(engine::Vector3::zero(), count);
}

void CvsInven::CreateHalloweenCurruncy(engine::Vector3 pos, int32_t cnt) {
  const engine::Ref<CvsInven> self(this);
  engine::tween::Sequence sequence = engine::tween::NewSequence().SetTarget(gameObject());
  // Token i starts at i times kEventTokenSpacing: the first at once, the third after two spacings.
  // A count of zero or less adds no callback.
  for (int32_t i = 0; i < cnt; ++i) {
    sequence.InsertCallback(static_cast<float>(i) * kEventTokenSpacing, [self, pos] {
      // Later tokens may come due after the menu is gone, so each callback checks the Ref before
      // using the menu as the parent.
      CvsInven* menu = self.get();
      if (!menu) return;
      SceneObject* obj = kelvaris::Util::StartFX(pos, engine::Vector3::one(), UI_HalloweenCurruncy::kPoolName, 1,
                                                 menu->gameObject());
      if (auto* token = obj ? obj->GetComponent<UI_HalloweenCurruncy>() : nullptr) token->Init(pos);
    });
  }
}

void CvsInven::OnCompleteHalloweenPackBuy() {
  if (UIHalloweenPack* pack = _uiHalloweenPack.get()) pack->OnCompleteHalloweenPackBuy();
}
