/*
 * Fills a panel with the owned items that fit one equipment slot and carries out the player's
 * actions on the selected one. Init is the centre: it returns the old cells to the pool, sorts and
 * lists the items, picks a selection and saves the item record. Equipping, unequipping and selling
 * change the player data first, then call Init again, then raise the refresh event, so listeners
 * see the finished state. Because Init empties the cells and the selection, the actions take what
 * they need from the selected cell before calling it.
 */
#include "screens/ItemInfoList.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "engine/core/Debug.h"
#include "engine/math/Color.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/IndexGuard.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNObjectPool.h"
#include "framework/MNRes.h"
#include "framework/MNSound.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"
#include "screens/EquipSlots.h"
#include "screens/ItemStatLines.h"
#include "ui_kit/UIFade.h"
#include "screens/PopupEqAllSell.h"
#include "screens/PopupEqUpgrade.h"
#include "screens/PopupSetItemCollection.h"
#include "screens/PopupUltraEnhance.h"
#include "screens/SlotItem.h"
#include "ui_kit/PopupQuestion.h"

namespace {

using kelvaris::screens::NeededMark;

constexpr int32_t kSetItemGrade = 5;
// Items from this grade on, and equipped ones, ask before they are sold.
constexpr int32_t kAskBeforeSellGrade = 3;

void Show(engine::SceneObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

// An unset reference is passed over, so the callers need not check which parts the scene has
// filled in.
template <class T>
void Show(const engine::Ref<T>& part, bool shown) {
  if (part) Show(part->gameObject(), shown);
}

void Show(const engine::Ref<engine::SceneObject>& go, bool shown) { Show(go.get(), shown); }


// The list order: grade, highest first; id, lowest first; ultra grade, enhance grade and level, highest
// first; then the owned-list position, so equal items keep their order (a stable order without the
// stable sort's scratch buffer).
bool ListsBefore(const std::pair<std::shared_ptr<SSItemData>, size_t>& a,
                 const std::pair<std::shared_ptr<SSItemData>, size_t>& b) {
  const SSItemData& x = *a.first;
  const SSItemData& y = *b.first;
  if (x.grade != y.grade) return x.grade > y.grade;
  if (x.idx != y.idx) return x.idx < y.idx;
  if (x.ultraEnhanceGrade != y.ultraEnhanceGrade) return x.ultraEnhanceGrade > y.ultraEnhanceGrade;
  if (x.enhanceGrade != y.enhanceGrade) return x.enhanceGrade > y.enhanceGrade;
  if (x.lv != y.lv) return x.lv > y.lv;
  return a.second < b.second;
}

}  // namespace

ItemInfoList::ItemInfoList() : _closeSizeY(804.3f), _openSizeY(1072.546f) {}

void ItemInfoList::Awake() {
  _rt = gameObject()->rectTransform();
  Wire();
}

// Both the builder and Awake call this, and the flag keeps a second call from adding the handlers
// again, which would run an action twice per click. The fields must be set before the first call,
// since a button that is null then gets no handler later.
void ItemInfoList::Wire() {
  if (wired_) return;
  wired_ = true;
  if (_btnEq) _btnEq->onClick.Add([this] { OnClickEq(); });
  if (_btnUnEq) _btnUnEq->onClick.Add([this] { OnClickUnEq(); });
  if (_btnSell) _btnSell->onClick.Add([this] { OnClickSell(); });
  if (_btnEnhance) _btnEnhance->onClick.Add([this] { OnClickEnhance(); });
  if (_popupEqAllSell && _popupEqAllSell->_btnAllSell) _popupEqAllSell->_btnAllSell->onClick.Add([this] { AllSell(); });
  if (_popupEqQuestion) _popupEqQuestion->OnClickConfirm = [this] { Sell(); };
}

void ItemInfoList::OnDisable() { Raise(); }

// The pointer is borrowed from the cell. Code that needs the item beyond the next refill copies
// the shared pointer instead.
SSItemData* ItemInfoList::Selected() const {
  SlotItem* cell = _selectCell.get();
  return cell ? cell->GetItemData().get() : nullptr;
}

// Runs before a refill takes new cells, so the pool can hand the same ones out again.
void ItemInfoList::ReleaseCells() {
  MNObjectPool* pool = MNObjectPool::instance.get();
  for (const auto& cell : _slotItemList) {
    if (cell && pool) pool->PushToPool(SlotItem::kPoolKey, cell->gameObject());
  }
  _slotItemList.clear();
}

void ItemInfoList::Init(int32_t slot, bool sell, std::shared_ptr<SSItemData> select) {
  if (slot < 0 || slot >= kelvaris::screens::kEqSlotCount) {
    Debug::LogError("ItemInfoList::Init: no equipment slot " + std::to_string(slot));
    return;
  }
  MNData* data = MNData::ins.get();
  _isRing2 = slot == kelvaris::screens::kSecondAccessorySlot;
  // Slots 0 to 4 use their own number as the type; the second accessory slot, 5, lists type 4.
  // Both accessory slots therefore clear the same new-item key below.
  const int32_t type = _isRing2 ? 4 : slot;
  LocalPrefsEx::setInt("ITEM_NEW_NOTI_" + std::to_string(type), 0);

  // Comes before the resizing below: on the first opening Awake has to find _rt, or
  // SetActiveEqInfo has no rectangle to animate.
  gameObject()->SetActive(true);
  ReleaseCells();
  Show(_btnEnhance, false);
  Show(_btnUnEq, false);
  Show(_btnEq, false);
  Show(_btnSell, false);
  for (const auto& label : _txtStatsList) {
    if (label) label->SetText({});
  }
  if (MNRes* res = MNRes::ins.get()) {
    for (const auto& icon : _imgSlotIconList) {
      if (icon) icon->SetSprite(res->GetItemSlotIcon(type));
    }
  }
  Show(_infoCell, false);
  Show(_eqCell, false);
  // Without this, a fill that finds nothing equipped would leave the former item here, and
  // OnClickCell would open a comparison with it.
  if (_eqCell) _eqCell->ClearItemData();
  _itemType = type;
  _selectCell = nullptr;
  SetActiveEqInfo(false);
  // Without player data the panel stays open but empty, and nothing is saved.
  if (!data) return;

  const int32_t preset = data->GetUserEqSlotIdx();
  const int32_t mark = NeededMark(slot);
  order_.clear();
  const auto& owned = data->GetItemTypeList(type);
  for (size_t i = 0; i < owned.size(); ++i) {
    if (owned[i]) order_.emplace_back(owned[i], i);
  }
  std::sort(order_.begin(), order_.end(), ListsBefore);
  auto equipped = std::find_if(order_.begin(), order_.end(),
                               [&](const auto& entry) { return entry.first->GetEqIdx(preset) == mark; });
  // Brings the equipped item to the front and moves those ahead of it back by one, keeping their
  // order: A B E C becomes E A B C.
  if (equipped != order_.end()) std::rotate(order_.begin(), equipped, equipped + 1);

  // The other accessory slot's item is not offered here.
  const int32_t otherMark = _isRing2 ? 1 : 2;
  MNObjectPool* pool = MNObjectPool::instance.get();
  bool equippedMet = false;
  for (const auto& entry : order_) {
    const std::shared_ptr<SSItemData>& item = entry.first;
    if (item->GetEqIdx(preset) == otherMark) continue;
    engine::SceneObject* copy = pool ? pool->PopFromPool(SlotItem::kPoolKey, _tsCellRoot.get()) : nullptr;
    SlotItem* cell = copy ? copy->GetComponent<SlotItem>() : nullptr;
    if (!cell) {
      Debug::LogWarning("ItemInfoList::Init: no free item cell");
      // The list is cut short here, but the selection and the save below still run for the cells
      // already placed.
      break;
    }
    copy->transform()->SetLocalPosition(engine::Vector3{});
    copy->transform()->SetLocalScale(engine::Vector3::one());
    cell->Init(item, true);
    _slotItemList.emplace_back(cell);
    // Pooled cells are reused, so the handler is assigned again on each fill and points to this
    // list.
    cell->OnClickCell = [this](SlotItem* tapped) { OnClickCell(tapped); };
    // Until an equipped item is met the selection moves along with each new cell, so with nothing
    // equipped the last cell ends up selected. An equipped item takes the selection and holds it.
    if (!equippedMet) _selectCell = cell;
    if (item->GetEqIdx(preset) != 0) {
      equippedMet = true;
      // This also sets the big cell and the buttons for the equipped item; the call for the chosen
      // cell after the loop overwrites them, so it has to come later.
      ShowItemInfo(item, _txtEqStatsList);
      _selectCell = cell;
      if (_eqCell) _eqCell->Init(item, true);
      SetActiveEqInfo(sell);
    }
  }

  if (select) {
    for (const auto& cell : _slotItemList) {
      // Matches the same object, not an equal item; a selection that is no longer listed leaves
      // the default in place.
      if (cell && cell->GetItemData() == select) _selectCell = cell;
    }
  }
  // Overrides select as well. Since the sort runs from high grade to low, this is normally the
  // item that ranks lowest.
  if (sell && !_slotItemList.empty()) _selectCell = _slotItemList.back();

  if (SlotItem* chosen = _selectCell.get()) {
    ShowItemInfo(chosen->GetItemData(), _txtStatsList);
    ColorEnhanceButton();
    Show(chosen->_goSelectIcon, true);
  }
  // Drawing the cells cleared the items' new flags; the actions that refill count on this save too.
  data->SaveUserItemDataLocal();
  // The loop may have opened the comparison for selling; it closes again when the selected item is
  // the equipped one, as there is nothing to compare.
  if (_eqCell && _eqCell->GetItemData() && Selected() == _eqCell->GetItemData().get()) SetActiveEqInfo(false);
}

void ItemInfoList::RefreshUI(std::shared_ptr<SSItemData> select) { Init(Slot(), false, std::move(select)); }

void ItemInfoList::RefreshInGameDrop(int32_t itemType) {
  if (!gameObject()->activeInHierarchy() || itemType != _itemType) return;
  // Copied out first, because Init returns the cells to the pool and resets the selection.
  std::shared_ptr<SSItemData> selected = _selectCell ? _selectCell->GetItemData() : nullptr;
  Init(Slot(), false, std::move(selected));
}

void ItemInfoList::ShowItemInfo(const std::shared_ptr<SSItemData>& item, const TextList& labels) {
  if (!item) return;
  // The view is told by the address of the list, so callers must pass the member itself. A copy of
  // _txtEqStatsList would count as the selected item's view.
  const size_t view = &labels == &_txtEqStatsList ? 1 : 0;
  const bool setItem = item->grade == kSetItemGrade;
  Show(_goViewSetItem[view], setItem);
  Show(_goNotSetItem[view], !setItem);
  if (_infoCell) _infoCell->Init(item, true);
  Show(_btnSell, true);
  Show(_btnEnhance, true);
  const MNData* data = MNData::ins.get();
  const bool equipped = data && item->GetEqIdx(data->GetUserEqSlotIdx()) != 0;
  Show(_btnUnEq, equipped);
  Show(_btnEq, !equipped);
  kelvaris::screens::WriteItemStatLines(*item, labels);
}

void ItemInfoList::SetActiveEqInfo(bool active) {
  Show(_goEqInfoRoot, active);
  engine::RectTransform* rect = _rt.get();
  if (!rect) return;
  // The newest request wins over one still running.
  eqInfoTween_.Kill();
  eqInfoTween_ = engine::tween::SizeDeltaY(rect, active ? _openSizeY : _closeSizeY, kEqInfoTweenDuration);
}

void ItemInfoList::ColorEnhanceButton() {
  const SSItemData* item = Selected();
  const MNData* data = MNData::ins.get();
  if (!_txtEnhanceBtn || !item || !data) return;
  // Having exactly enough is enough: with 5 needed, 4 scrolls turn the label red and 5 leave it
  // white.
  const bool short_ = data->GetEnhanceScroll() < kelvaris::Util::GetNeedScrollCnt(item->enhanceGrade);
  _txtEnhanceBtn->SetColor(short_ ? engine::Color::red() : engine::Color::white());
}

void ItemInfoList::OnClickEq() {
  MNData* data = MNData::ins.get();
  const std::shared_ptr<SSItemData> item = _selectCell ? _selectCell->GetItemData() : nullptr;
  if (!data || !item) return;
  const int32_t preset = data->GetUserEqSlotIdx();
  const int32_t mark = NeededMark(Slot());
  // The item now in this slot gives up its mark before the new one receives it, so the preset does
  // not hold two items in one slot. Stopping at the first match relies on that same rule.
  for (const auto& owned : data->GetItemTypeList(_itemType)) {
    if (owned && owned->GetEqIdx(preset) == mark) {
      owned->SetEq(preset, 0);
      break;
    }
  }
  item->SetEq(preset, mark);
  // The refill stores the item record.
  Init(Slot(), false, nullptr);
  Raise();
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound("gemMerge", 1.0f);
}

void ItemInfoList::OnClickUnEq() {
  MNData* data = MNData::ins.get();
  SSItemData* item = Selected();
  if (!data || !item) return;
  item->SetEq(data->GetUserEqSlotIdx(), 0);
  Init(Slot(), false, nullptr);
  Raise();
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound("gemMerge", 1.0f);
}

void ItemInfoList::OnClickSell() {
  SSItemData* item = Selected();
  const MNData* data = MNData::ins.get();
  if (!item || !data) return;
  // An unequipped item of grade 2 sells at once; one of grade 3, or a grade 1 item worn in the
  // current preset, opens the question, whose confirm action is Sell.
  if (item->grade < kAskBeforeSellGrade && item->GetEqIdx(data->GetUserEqSlotIdx()) == 0) {
    Sell();
    return;
  }
  if (_popupEqQuestion) UIFade::SetActiveFx(*_popupEqQuestion->gameObject(), true);
}

engine::Vector3 ItemInfoList::SellButtonPosition() const {
  return _btnSell ? _btnSell->gameObject()->transform()->position() : engine::Vector3{};
}

void ItemInfoList::Sell() {
  CvsInven* menu = CvsInven::ins.get();
  MNData* data = MNData::ins.get();
  MNSound* sound = MNSound::ins.get();
  // The shared pointer keeps the item alive through its removal and the refill. If the menu, data,
  // sound or item is absent, nothing is sold.
  const std::shared_ptr<SSItemData> item = _selectCell ? _selectCell->GetItemData() : nullptr;
  if (!menu || !data || !sound || !item) return;
  // The gold is credited and saved with the removal; the coins that fly only animate, so no kill of the
  // app while they fly can lose the item without its price.
  data->AddGold(data->GetItemPrice(*item), false);
  data->RemoveItem(item);
  // The refill stores the item record; the user record goes with it in this frame.
  Init(Slot(), true, nullptr);
  data->SaveUserDataLocal();
  menu->CreateCoin(SellButtonPosition(), 0, 0);
  Raise();
  sound->PlaySound("kv_sfx_common_coin_get", 1.5f);
}

void ItemInfoList::AllSell() {
  bool anyBox = false;
  // With no box checked the method returns before it closes the popup, so the player can still
  // choose.
  for (int32_t grade = 0; grade < PopupEqAllSell::kBoxCount; ++grade) anyBox = anyBox || PopupEqAllSell::IsChecked(grade);
  // Every grade an item can have, read once.
  std::array<bool, kelvaris::IndexGuard::kGradeCount> sold{};
  for (size_t grade = 0; grade < sold.size(); ++grade) sold[grade] = PopupEqAllSell::IsChecked(static_cast<int32_t>(grade));
  MNData* data = MNData::ins.get();
  if (!anyBox || !data) return;
  if (_popupEqAllSell) UIFade::SetActiveFx(*_popupEqAllSell->gameObject(), false);

  CvsInven* menu = CvsInven::ins.get();
  const engine::Vector3 from = SellButtonPosition();
  // The loop walks a copy because RemoveItem changes the owned list, which would upset an
  // iteration over it.
  sellCopy_ = data->GetItemTypeList(_itemType);
  int64_t price = 0;
  for (const auto& item : sellCopy_) {
    // An item any preset equips stays, whatever its grade.
    if (!item || item->IsEqCheck() || item->grade < 0 || static_cast<size_t>(item->grade) >= sold.size() ||
        !sold[static_cast<size_t>(item->grade)]) {
      continue;
    }
    price += data->GetItemPrice(*item);
    if (menu) menu->CreateCoin(from, 0, 0);
    data->RemoveItem(item);
  }
  // Lets go of the sold items now, while the vector keeps its capacity for the next sale.
  sellCopy_.clear();
  // The prices are added up in 64 bits and credited once; when no item qualified the sum is 0 and
  // no credit is made.
  if (price > 0) data->AddGold(price, false);
  // The refill stores the item record.
  Init(Slot(), true, nullptr);
  data->SaveUserDataLocal();
  Raise();
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound("kv_sfx_common_coin_get", 1.5f);
}

void ItemInfoList::OnClickEnhance() {
  const std::shared_ptr<SSItemData> item = _selectCell ? _selectCell->GetItemData() : nullptr;
  if (!item) return;
  SetActiveEqInfo(false);
  if (_popupUpgrade) _popupUpgrade->Init(item);
}

void ItemInfoList::OnClickUltraEnhance() {
  const std::shared_ptr<SSItemData> item = _selectCell ? _selectCell->GetItemData() : nullptr;
  if (!item) return;
  SetActiveEqInfo(false);
  if (_popupUltraEnhance) _popupUltraEnhance->Init(item);
}

void ItemInfoList::OnClickSetItemCollection(int32_t idx) {
  if (!_infoCell) return;
  SlotItem* shown = idx != 0 ? _eqCell.get() : _infoCell.get();
  const SSItemData* item = shown ? shown->GetItemData().get() : nullptr;
  // The collection is a menu panel of its own; the scene may leave the field to it.
  PopupSetItemCollection* collection =
      _popupSetItemColl ? _popupSetItemColl.get() : PopupSetItemCollection::instance.get();
  if (!item || !collection) return;
  collection->InitScroll(kelvaris::Util::GetSetItemSkillIndex(item->idx));
}

void ItemInfoList::OnClickCell(SlotItem* cell) {
  if (!cell) return;
  // The old mark goes off before the new one comes on, so tapping the selected cell again leaves
  // it marked.
  if (SlotItem* old = _selectCell.get()) Show(old->_goSelectIcon, false);
  Show(cell->_goNewIcon, false);
  _selectCell = cell;
  ShowItemInfo(cell->GetItemData(), _txtStatsList);
  Show(cell->_goSelectIcon, true);
  const auto& equipped = _eqCell ? _eqCell->GetItemData() : nullptr;
  // The comparison needs an equipped item other than the tapped one; tapping the equipped item
  // itself closes the area.
  SetActiveEqInfo(equipped && equipped != cell->GetItemData());
  ColorEnhanceButton();
}
