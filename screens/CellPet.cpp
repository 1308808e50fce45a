/*
 * Draws a pet cell in one of two ways. Given a player's entry, Init stores it and RefreshCell
 * draws level, marks and reveal extras from it, so the cell can be redrawn later. Given a pet id
 * and a level, the other Init looks up the table row and draws only level and picture. Both end in
 * DressPet, which is static so that other cells can share it. Build makes the nodes and sets the
 * references these methods draw through.
 */
#include "screens/CellPet.h"

#include <string>
#include <utility>

#include "data/player/MNData.h"
#include "data/player/SSPetData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecPetMetaData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MNRes.h"
#include "framework/Util.h"
#include "screens/ScreenBuild.h"
#include "screens/ScreenViews.h"

namespace {

using kelvaris::screens::Show;

using kelvaris::screens::Write;

}  // namespace

void CellPet::DressPet(const SpecPetMetaData& row, engine::ui::Image* gradeBg, engine::SkeletonGraphic* skeleton) {
  MNRes* res = MNRes::ins.get();
  if (gradeBg && res) gradeBg->SetSprite(res->GetItemGradeBg(row.grade));
  if (!skeleton) return;
  if (res) {
    if (auto data = res->GetPetSkeleton(row.id)) skeleton->SetSkeletonData(std::move(data));
  }
  // The first skin found wins, so the order is the preference. If none exists, the initial skin
  // stays as it was.
  for (const char* skin : {"03", "02", "01"}) {
    if (skeleton->HasSkin(skin)) {
      skeleton->initialSkinName = skin;
      break;
    }
  }
  skeleton->SetScaleX(row.scaleUi);
  skeleton->SetScaleY(row.scaleUi);
  skeleton->startingAnimation = kIdleAnimation;
  skeleton->Clear();
  // The rebuild comes last so that it picks up the data, skin and animation set above.
  skeleton->Initialize(true);
}

void CellPet::Awake() {
  if (!_btnCell) _btnCell = GetComponent<engine::ui::Button>();
}

void CellPet::Init(std::shared_ptr<SSPetData> petData, bool isGetUi, int32_t stoneCnt) {
  // Switched on before the refresh, because RefreshCell hides the cell again when there is no
  // entry.
  gameObject()->SetActive(true);
  _petData = std::move(petData);
  _isGetUi = isGetUi;
  _stoneCnt = stoneCnt;
  RefreshCell();
}

void CellPet::RefreshCell() {
  Show(_goFx1, false);
  Show(_goFx2, false);
  // A pet the player's record has no entry for yet (the merge adds them) has nothing to show.
  if (!_petData) {
    gameObject()->SetActive(false);
    return;
  }
  _specPet = _petData->GetSpecPetData();
  if (!_specPet) return;  // logged by the entry
  const SpecPetMetaData& row = *_specPet;
  Show(_goLevel, !_isGetUi);
  const int32_t lv = _petData->lv;
  // Level 0 is settled first and never gets the "MAX" prefix. Otherwise level 30 with maxLv 30
  // reads "MAX Lv.30", and level 29 reads "Lv.29".
  if (lv == 0) {
    Write(_txtLevel, "Lv.0");
  } else {
    Write(_txtLevel, (lv >= row.maxLv ? "MAX Lv." : "Lv.") + std::to_string(lv));
  }
  DressPet(row, _imgGradeBg.get(), _skeleton.get());
  const MNData* data = MNData::ins.get();
  Show(_goEq, data && data->IsPetEq(row.id));
  Show(_goLock, lv == 0);
  // From here on only reveals: the equipped and lock marks just set are switched off again.
  if (!_isGetUi) return;
  Show(_goFx1, row.grade == kFx1Grade);
  Show(_goFx2, row.grade == kFx2Grade);
  Show(_goEq, false);
  Show(_goLock, false);
  Show(_goStoneCnt, false);
  // Only -1 hides the badge; a count of 0 still shows it.
  if (_stoneCnt != kNoStones) {
    Show(_goStoneCnt, true);
    Write(_txtStoneCnt, kelvaris::Util::GetThousandCommaText(_stoneCnt));
  }
}

// Keeps the row in _specPet but leaves _petData alone, and writes the level as given, without
// comparing it with maxLv.
void CellPet::Init(int32_t idx, int32_t level) {
  const SpecDataManager* spec = SpecDataManager::Instance().get();
  std::shared_ptr<const SpecPetMetaData> row = spec ? spec->GetSpecPetData(idx) : nullptr;
  if (!row) {
    Debug::LogWarning("CellPet: no pet " + std::to_string(idx) + " in the tables; its cell is hidden");
    gameObject()->SetActive(false);
    return;
  }
  _specPet = row;
  Write(_txtLevel, "Lv." + std::to_string(level));
  DressPet(*row, _imgGradeBg.get(), _skeleton.get());
}

void CellPet::Build(engine::SceneObject& root) {
  namespace s = kelvaris::screens;
  using engine::SceneObject;
  using engine::Vector2;
  const Vector2 size = root.rectTransform()->sizeDelta();
  // The cell's own rectangle takes the tap; every part lies over it and lets the pointer through.
  root.AddComponent<engine::ui::Image>();
  auto* button = root.AddComponent<engine::ui::Button>();
  auto* cell = root.AddComponent<CellPet>();
  cell->_btnCell = button;
  cell->_imgGradeBg = s::Icon(&root, "_imgGradeBg", {0, 0}, size);
  cell->_skeleton = s::Node(&root, "_skeleton", {0, 0}, size)->AddComponent<engine::SkeletonGraphic>();
  cell->_goLevel = s::Node(&root, "_goLevel", {0, -size.y * 0.4f}, {size.x, 36});
  cell->_txtLevel = s::Label(cell->_goLevel.get(), "_txtLevel", {0, 0}, {size.x, 36});
  cell->_goStoneCnt = s::Node(&root, "_goStoneCnt", {0, -size.y * 0.4f}, {size.x, 36});
  cell->_txtStoneCnt = s::Label(cell->_goStoneCnt.get(), "_txtStoneCnt", {0, 0}, {size.x, 36});
  cell->_goStoneCnt->SetActive(false);
  cell->_txtCnt = s::Label(&root, "_txtCnt", {0, size.y * 0.4f}, {size.x, 30});
  // Pairs each member with its node name, so one loop creates the five marks, hidden until a
  // refresh or a selection shows them.
  for (auto [field, name] : {std::pair{&CellPet::_goLock, "_goLock"}, std::pair{&CellPet::_goEq, "_goEq"},
                             std::pair{&CellPet::_goSelect, "_goSelect"}, std::pair{&CellPet::_goFx1, "_goFx1"},
                             std::pair{&CellPet::_goFx2, "_goFx2"}}) {
    SceneObject* mark = s::Icon(&root, name, {0, 0}, size)->gameObject();
    mark->SetActive(false);
    cell->*field = mark;
  }
}
