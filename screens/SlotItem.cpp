/*
 * Draws one pooled item cell and forwards its taps to a callback set from outside. Build creates
 * the child parts under a root object and stores them in the cell, Init repaints those parts for
 * an item or for none, and RefreshSetItem then decides the set mark. Init hides that mark, so
 * RefreshSetItem has to be called after each Init that should show it. Parts are checked for null
 * before Init draws them, so a cell with fewer parts still works.
 */
#include "screens/SlotItem.h"

#include <string>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/IndexGuard.h"
#include "framework/MNRes.h"
#include "framework/Util.h"
#include "screens/ScreenBuild.h"

namespace {

// Below this grade neither the skill badge nor the set mark can show.
constexpr int32_t kSetItemGrade = 5;

void Show(const engine::Ref<engine::SceneObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

void Write(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

// "+n", or "" for 0.
std::string PlusText(int32_t grade) { return grade == 0 ? std::string() : "+" + std::to_string(grade); }

}  // namespace

void SlotItem::Awake() { WireButton(); }

void SlotItem::WireButton() {
  // Awake and Build both come here. The flag stops a second listener, which would report one tap
  // twice. While the button is still missing the flag stays false, so the later call can do the
  // wiring.
  if (buttonWired_ || !_btnCell) return;
  buttonWired_ = true;
  _btnCell->onClick.Add([this] { OnClickButton(); });
}

void SlotItem::Init(std::shared_ptr<SSItemData> item, bool noti) {
  // A reused cell may still carry marks from its last item, so these go dark before anything else
  // is drawn.
  Show(_goFx, false);
  Show(_goSetItemIcon, false);
  _itemData = std::move(item);
  MNRes* res = MNRes::ins.get();
  bool badgeShown = false;
  if (!_itemData) {
    if (_imgGradeBg && res) _imgGradeBg->SetSprite(res->GetItemGradeBg(0));
    if (_imgItemIcon) _imgItemIcon->gameObject()->SetActive(false);
    Write(_txtLevel, {});
    Write(_txtEnhanceLv, {});
    Write(_txtUltraEnhanceLv, {});
    Show(_goNewIcon, false);
    Show(_goEqIcon, false);
    Show(_goEnhanceRoot, false);
  } else {
    SSItemData& data = *_itemData;
    const int32_t grade = kelvaris::IndexGuard::Grade(data.grade);
    if (_imgGradeBg && res) _imgGradeBg->SetSprite(res->GetItemGradeBg(grade));
    if (_imgItemIcon) {
      _imgItemIcon->gameObject()->SetActive(true);
      if (res) _imgItemIcon->SetSprite(res->GetItemIcon(data));
    }
    Write(_txtUltraEnhanceLv, PlusText(data.ultraEnhanceGrade));
    Write(_txtLevel, "Lv." + std::to_string(data.lv));
    // Reads isNew before the reset below; in the other order the mark could never show.
    Show(_goNewIcon, data.isNew == 1 && noti);
    const MNData* player = MNData::ins.get();
    // The player test comes before GetEqIdx because the slot index is read from the player data.
    // Any result other than 0 counts as equipped.
    Show(_goEqIcon, noti && player && data.GetEqIdx(player->GetUserEqSlotIdx()) != 0);
    // Every drawing clears the flag: the player has seen the item.
    data.isNew = 0;
    if (_goEnhanceRoot) _goEnhanceRoot->SetActive(data.enhanceGrade != 0);
    Write(_txtEnhanceLv, PlusText(data.enhanceGrade));
    if (data.grade == kSetItemGrade && _goSkillIconRoot) {
      badgeShown = true;
      _goSkillIconRoot->SetActive(true);
      if (_imgSkillIcon && res) _imgSkillIcon->SetSprite(res->GetSkillIcon(kelvaris::Util::GetSetItemSkillIndex(data.idx)));
    }
  }
  // Covers the empty cell and every grade without a badge, so a badge from the cell's previous
  // item does not linger.
  if (!badgeShown) Show(_goSkillIconRoot, false);
  // The cell is switched on after its parts are filled. For a pooled cell this can be its first
  // activation, and so the moment Awake runs.
  gameObject()->SetActive(true);
  // Selection does not survive a redraw; a caller that keeps a cell selected has to show the frame
  // again after Init.
  Show(_goSelectIcon, false);
}

void SlotItem::RefreshSetItem() {
  if (!_itemData || _itemData->grade < kSetItemGrade) {
    Show(_goSetItemIcon, false);
    return;
  }
  // The count is looked up by the skill type derived from the item's idx. Without player data the
  // mark is hidden.
  const MNData* data = MNData::ins.get();
  Show(_goSetItemIcon,
       data && data->GetSetItemCnt(kelvaris::Util::GetSetItemSkillType(_itemData->idx)) >= 2);
}

void SlotItem::OnClickButton() {
  if (OnClickCell) OnClickCell(this);
}

void SlotItem::Build(engine::SceneObject& root) {
  namespace s = kelvaris::screens;
  using engine::Vector2;
  const Vector2 size{160, 160};
  // The button takes the cell's whole rectangle and sits first, so every mark is drawn over it.
  auto* cell = root.AddComponent<SlotItem>();
  cell->_btnCell = s::MakeButton(&root, "_btnCell", {0, 0}, size);
  cell->_imgGradeBg = s::Icon(&root, "_imgGradeBg", {0, 0}, size);
  cell->_imgItemIcon = s::Icon(&root, "_imgItemIcon", {0, 0}, {120, 120});
  cell->_txtLevel = s::Label(&root, "_txtLevel", {0, -60}, {150, 36});
  cell->_goEnhanceRoot = s::Node(&root, "_goEnhanceRoot", {50, 60}, {60, 36});
  cell->_txtEnhanceLv = s::Label(cell->_goEnhanceRoot.get(), "_txtEnhanceLv", {0, 0}, {60, 36});
  cell->_txtUltraEnhanceLv = s::Label(&root, "_txtUltraEnhanceLv", {-50, 60}, {60, 36});
  cell->_goSkillIconRoot = s::Node(&root, "_goSkillIconRoot", {-55, -20}, {44, 44});
  cell->_imgSkillIcon = s::Icon(cell->_goSkillIconRoot.get(), "_imgSkillIcon", {0, 0}, {44, 44});
  cell->_goSetItemIcon = s::Icon(&root, "_goSetItemIcon", {55, -20}, {36, 36})->gameObject();
  cell->_goNewIcon = s::Icon(&root, "_goNewIcon", {60, 60}, {30, 30})->gameObject();
  cell->_goEqIcon = s::Icon(&root, "_goEqIcon", {-60, -60}, {30, 30})->gameObject();
  cell->_goSelectIcon = s::Icon(&root, "_goSelectIcon", {0, 0}, size)->gameObject();
  cell->_goLock = s::Icon(&root, "_goLock", {0, 0}, size)->gameObject();
  // Init never touches the lock cover, so its hidden starting state is set here.
  cell->_goLock->SetActive(false);
  cell->_goFx = s::Icon(&root, "_goFx", {0, 0}, size)->gameObject();
  cell->_goFx->SetActive(false);
  // A cell built on an active object woke before its button existed.
  cell->WireButton();
}

void SlotItem::RegisterPrefab() { engine::Resources::Register(kPoolKey, Build, true); }
