/*
 * Shows the player's rebirth level, stones and wings, and carries out the level-up, the rebirth
 * and the wing changes. The handlers change the player data first, save it, and then redraw from
 * it, so the labels are not kept up to date by hand. Init is the common redraw for cells and
 * stats; it replaces the cell buttons' listeners and replays the current selection. The stone
 * labels and the hero preview lie outside Init and have refreshes of their own.
 */
#include "screens/PopupRebirth.h"

#include <string>

#include "data/player/MNData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/MNGame.h"
#include "framework/IndexGuard.h"
#include "framework/MNObjectPool.h"
#include "framework/MNRes.h"
#include "framework/MNSound.h"
#include "framework/Util.h"
#include "screens/CellWing.h"
#include "screens/HeroPreview.h"
#include "screens/LobbyRequests.h"
#include "screens/ScreenViews.h"

using kelvaris::screens::LocalText;
using kelvaris::screens::Show;
using kelvaris::Util;

namespace {

using kelvaris::screens::ShowButton;
using kelvaris::screens::Write;

// The button's listeners become the one action on the cell.
void Rebind(const engine::Ref<engine::ui::Button>& button, engine::Ref<PopupRebirth> screen,
            engine::Ref<CellWing> cell, void (PopupRebirth::*action)(CellWing*)) {
  // Init runs many times on the same cells, so without Clear each tap would run the action once
  // per redraw. The listener keeps references and looks both objects up at the tap, doing nothing
  // if either is gone. An equip tap itself leads back here through Init.
  engine::ui::Button* b = button.get();
  if (!b) return;
  b->onClick.Clear();
  b->onClick.Add([screen, cell, action] {
    PopupRebirth* s = screen.get();
    CellWing* c = cell.get();
    if (s && c) (s->*action)(c);
  });
}

// The level-up and the rebirth share one clip and differ only in volume.
void PlaySound(float volume) {
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound(PopupRebirth::kSound, volume);
}

}  // namespace

void PopupRebirth::Awake() { ins = this; }

void PopupRebirth::OnEnable() {
  // A guide hide still pending from the last opening would cut this opening's guide short.
  engine::tween::Kill(GuideId());
  // Lets the first level-up of this opening show the guide again.
  _guid = false;
  Init();
  // Must follow Init: replaying the selection there puts the selected wing's picture on the
  // preview, and this brings back the equipped one.
  RefreshWing(-1);
  RefreshStoneUI();
  RefreshHeroPreview();
}

void PopupRebirth::RefreshHeroPreview() {
  if (MNData* data = MNData::ins.get()) kelvaris::screens::ShowHeroPreview(_skeleton.get(), data->GetHeroIdx());
}

void PopupRebirth::Init() {
  ++initCount;
  const MNData* data = MNData::ins.get();
  const engine::Ref<PopupRebirth> self(this);
  for (size_t i = 0; i < _cells.size(); ++i) {
    CellWing* cell = _cells[i].get();
    if (!cell) continue;
    cell->Init();
    const engine::Ref<CellWing> ref(cell);
    Rebind(cell->_btnEq, self, ref, &PopupRebirth::OnClickEq);
    Rebind(cell->_btnUnEq, self, ref, &PopupRebirth::OnClickUnEq);
    Rebind(cell->_btnCell, self, ref, &PopupRebirth::OnClickCell);
    // The last cell offers its buy button even when not selected, as long as wing 8 is not owned.
    // Missing player data counts as not owned.
    if (i + 1 == _cells.size()) ShowButton(cell->_btnBuy, !data || !data->HasWing(kStoreWing));
  }
  // Choosing the same cell again hides its buttons and shows the ones that now fit; this is how
  // equip turns into unequip after a tap.
  if (CellWing* selected = _selectCell.get()) OnClickCell(selected);
  RefreshStats();
}

void PopupRebirth::OnClickCell(CellWing* cell) {
  if (!cell) return;
  // Only the selected cell carries equip or unequip, so the old one is cleared first. On a replay,
  // previous and cell are the same object, and the code below sets its buttons anew.
  if (CellWing* previous = _selectCell.get()) {
    ShowButton(previous->_btnBuy, false);
    ShowButton(previous->_btnUnEq, false);
    ShowButton(previous->_btnEq, false);
  }
  _selectCell = cell;
  // Wings count from 1 and pictures from 0: wing 3 shows picture 2. This comes before the lock
  // check, so a locked wing can be previewed as well.
  RefreshWing(cell->_idx - 1);
  const MNData* data = MNData::ins.get();
  // Tested ahead of the lock, so the rebirth level has no say in buying wing 8. The cell is
  // recognised by being the last one, which fits kStoreWing only while the list holds eight cells.
  if (cell->_idx == static_cast<int32_t>(_cells.size()) && (!data || !data->HasWing(kStoreWing))) {
    ShowButton(cell->_btnBuy, true);
    ShowButton(cell->_btnEq, false);
    ShowButton(cell->_btnUnEq, false);
    return;
  }
  if (cell->IsLocked()) return;
  const bool equipped = data && data->IsEqWing(cell->_idx);
  ShowButton(cell->_btnBuy, false);
  ShowButton(cell->_btnEq, !equipped);
  ShowButton(cell->_btnUnEq, equipped);
}

void PopupRebirth::OnClickEq(CellWing* cell) {
  MNData* data = MNData::ins.get();
  if (!cell || !data) return;
  // Set before Init, which reads the equipped wing to choose the buttons.
  data->SetEqWing(cell->_idx);
  data->SaveUserDataLocal();
  Init();
}

// The cell is not needed, since only one wing can be equipped and 0 means none; the parameter is
// there to fit the action type Rebind takes.
void PopupRebirth::OnClickUnEq(CellWing* /*cell*/) {
  MNData* data = MNData::ins.get();
  if (!data) return;
  data->SetEqWing(0);
  data->SaveUserDataLocal();
  Init();
}

void PopupRebirth::OnClickBuy() {
  kelvaris::screens::BuyProduct(std::string(Util::kelvaris_wing_8_100), [](bool, const std::string&) {});
}

void PopupRebirth::RefreshWing(int32_t selectCellIdx) {
  int32_t shown = selectCellIdx;
  if (selectCellIdx == -1) {
    const MNData* data = MNData::ins.get();
    // No wing (0) and a wing this build does not know show no picture.
    const int32_t wing = data ? kelvaris::IndexGuard::Wing(data->GetEqWing()) : kelvaris::IndexGuard::kNoWing;
    // Wing 8 becomes picture 7. With -1 no index matches below, so the loop hides all the
    // pictures.
    shown = wing > 0 ? wing - 1 : -1;
  }
  for (size_t i = 0; i < _wingList.size(); ++i) Show(_wingList[i], static_cast<int32_t>(i) == shown);
}

void PopupRebirth::RefreshStoneUI() {
  const MNData* data = MNData::ins.get();
  if (!data) return;
  const int64_t balance = data->GetRebirthStone();
  const int64_t need = data->GetRebirthNeedCnt();
  Write(_txtMyStoneCnt, " x" + Util::GetThousandCommaText(balance));
  // The grant is shown for the current wave even below wave 50, where a rebirth is still refused.
  Write(_txtStoneCnt, " +" + Util::GetThousandCommaText(data->GetRebirthCnt(data->GetSceondBestWave())));
  Write(_txtNeedCnt, " -" + Util::GetThousandCommaText(need));
  if (engine::ui::Text* label = _txtNeedCnt.get()) {
    // White is set explicitly because the label may still be red from an earlier refresh. A
    // balance equal to the cost is enough: 50 of 50 is white.
    label->SetColor(balance < need ? engine::Color::red() : engine::Color::white());
  }
}

void PopupRebirth::RefreshStats() {
  const MNData* data = MNData::ins.get();
  if (!data) return;
  const int32_t wave = data->GetSceondBestWave();
  engine::ui::Button* button = _btnRebirth.get();
  engine::ui::Image* image = button ? button->image() : nullptr;
  if (wave >= kRebirthWave) {
    // Clearing the material takes the grey off again. The grey is only a look: the button still
    // takes taps, and OnClickRebirth checks the wave itself.
    if (image) image->SetMaterial(nullptr);
    Write(_txtBestWave, LocalText("local_108") + " <color=orange>" + std::to_string(wave) + "</color>");
  } else {
    if (image) image->SetMaterial(MNRes::ins ? MNRes::ins->_gray : nullptr);
    Write(_txtBestWave, LocalText("local_107"));
  }
  const int32_t level = data->GetRebirthLv();
  Write(_level, "Lv. " + std::to_string(level));
  Write(_nextLevel, "Lv. " + std::to_string(level + 1));
  // At level 5 this gives "25%" now and "30%" next, the same for attack and HP.
  const std::string bonus = std::to_string(kBonusPerLevel * level) + "%";
  const std::string next = std::to_string(kBonusPerLevel * level + kBonusPerLevel) + "%";
  Write(_txtAtk, bonus);
  Write(_txtHp, bonus);
  Write(_txtNextAtk, next);
  Write(_txtNextHp, next);
}

void PopupRebirth::OnClickLevelUp() {
  MNData* data = MNData::ins.get();
  if (!data) return;
  const int64_t cost = data->GetRebirthNeedCnt();
  // The red cost line tells the player why.
  if (data->GetRebirthStone() < cost) return;
  if (!_guid) {
    _guid = true;
    // A copy for the callback, which then does not need this screen object. The id on the sequence
    // is what lets OnEnable cancel it.
    engine::Ref<engine::SceneObject> guide = _goLvUpGuid;
    Show(guide, true);
    engine::tween::NewSequence().SetId(GuideId()).SetTarget(gameObject()).InsertCallback(kGuideSeconds, [guide] {
      Show(guide, false);
    });
  }
  PlaySound(kLevelUpVolume);
  PlayLevelUpFx();
  // Takes the stones and raises the level in one call; the cost was read beforehand because it
  // changes with the level.
  data->UseRebrithStone(cost);
  data->SaveUserDataLocal();
  // A new level can unlock wings, so the cells are redrawn as well as the stats. The stone labels
  // need the extra call after it.
  Init();
  RefreshStoneUI();
}

void PopupRebirth::PlayLevelUpFx() {
  MNObjectPool* pool = MNObjectPool::instance.get();
  engine::Transform* at = _tsFxPos.get();
  engine::SceneObject* fx = pool && at ? pool->PopFromPool(kFxPoolName, at->gameObject()) : nullptr;
  // A missing pool, spot or effect costs only the visual: the caller goes on to spend the stones
  // and save.
  if (!fx) {
    Debug::LogWarning(std::string("PopupRebirth: no ") + kFxPoolName + " effect to play");
    return;
  }
  // A pooled effect may come back with its last placement, so position and scale are set before it
  // is switched on.
  fx->transform()->SetLocalPosition(engine::Vector3{});
  fx->transform()->SetLocalScale(engine::Vector3(kFxScale, kFxScale, kFxScale));
  fx->SetActive(true);
}

void PopupRebirth::OnClickRebirth() {
  MNData* data = MNData::ins.get();
  if (!data) return;
  // Read once, before the reset: the grant below must use the wave reached in the finished cycle.
  // Wave 50 itself qualifies.
  const int32_t wave = data->GetSceondBestWave();
  if (wave < kRebirthWave) {
    kelvaris::screens::FloatText("local_107");
    return;
  }
  MNGame* game = MNGame::ins.get();
  // Without a game object there is no stage line to restart, so that case is refused with the same
  // message as a side stage.
  if (!game || game->GetStageType() != eStageType::None) {
    kelvaris::screens::FloatText("local_160");
    return;
  }
  gameObject()->SetActive(false);
  PlaySound(kRebirthVolume);
  data->AddRebirthStone(data->GetRebirthCnt(wave), true, false);
  game->OnReBirth();
  data->AddRebirthCnt();
  // Both saves come last, so the stored data holds the new stones, the rebirth count and the
  // restarted cycle together.
  data->SaveBattleDataLocal();
  data->SaveUserDataLocal();
}

const std::string& PopupRebirth::GuideId() {
  // Built on first use and then kept. The instance id keeps Kill from reaching the guide of
  // another instance of this screen.
  if (guideId_.empty()) guideId_ = "REBIRTH_GUIDE" + std::to_string(GetInstanceID());
  return guideId_;
}
