/*
 * Grants pets, or stones for pets already owned, saves the result and then reveals it. Both entry
 * points keep one order: Open resets the panel, Grant changes the player data and keeps a copy of
 * the pet, the changed records are saved, and Reveal fills cells from those copies. A timeline
 * under RevealId closes the panel, and for a random draw it also spaces the reveals. The timed
 * steps touch only the view, so ending them early costs no grant.
 */
#include "screens/PopupGetPet.h"

#include <algorithm>
#include <utility>

#include "data/player/MNData.h"
#include "data/player/SSPetData.h"
#include "engine/core/Debug.h"
#include "engine/tween/Tween.h"
#include "screens/CellPet.h"
#include "screens/ScreenViews.h"
#include "ui_kit/UIFade.h"

std::string PopupGetPet::RevealId() const { return "PopupGetPet" + std::to_string(GetInstanceID()); }

PopupGetPet::Shown PopupGetPet::Grant(SSPetData& pet, bool& petChanged, bool& userChanged) {
  // Dereferenced without a check: both callers return early when there is no player data.
  MNData& data = *MNData::ins;
  // The copy must be taken before the grant, which changes the live pet; a new pet's copy stays at
  // level 0.
  Shown shown{std::make_shared<SSPetData>(pet), CellPet::kNoStones};
  // Level 0 means not owned. An owned pet keeps its level and pays stones into the user record,
  // while a new one changes the pet record.
  if (pet.lv != 0) {
    shown.stones = pet.GetPetStoneCnt();
    data.AddPetStone(shown.stones);
    // The flags are set but never cleared here, so one pair can gather the changes of a whole
    // draw.
    userChanged = true;
  } else {
    data.LevelUpPet(pet.idx, 0);
    petChanged = true;
  }
  return shown;
}

void PopupGetPet::Open() {
  // An earlier entry's grants are done; its pending reveals and close would only show.
  engine::tween::Kill(RevealId());
  kelvaris::screens::Show(_goCloseBtn, false);
  UIFade::SetActiveFx(*gameObject(), true);
  // Clears cells left by a longer earlier entry, which a shorter one would not overwrite.
  for (const auto& cell : _cellList) {
    if (cell) cell->gameObject()->SetActive(false);
  }
}

void PopupGetPet::CloseNow() {
  // Ends the timeline first, so that no pending reveal or second close runs during the fade-out.
  engine::tween::Kill(RevealId());
  Close();
}

void PopupGetPet::Close() {
  kelvaris::screens::Show(_goCloseBtn, false);
  UIFade::SetActiveFx(*gameObject(), false);
}

void PopupGetPet::Reveal(const Shown& shown, size_t cell) {
  if (cell >= _cellList.size() || !_cellList[cell]) return;
  _cellList[cell]->Init(shown.before, true, shown.stones);
}

void PopupGetPet::InitWithRandom(int32_t cnt) {
  if (cnt < 1) {
    Debug::LogWarning("PopupGetPet: a draw of " + std::to_string(cnt) + " pets; nothing drawn");
    return;
  }
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogError("PopupGetPet: no player data to grant a draw of " + std::to_string(cnt) + " pets");
    return;
  }
  Open();
  // Every pet is granted in draw order now, each reveal keeping the state its pet had just before its
  // own grant: a pet drawn twice shows as new first, then with its stones.
  std::vector<Shown> shown;
  shown.reserve(static_cast<size_t>(cnt));
  bool petChanged = false;
  bool userChanged = false;
  for (int32_t i = 0; i < cnt; ++i) {
    // A null pet adds no entry, so shown can be shorter than cnt. Three draws of one new pet give
    // a join followed by two stone payments.
    if (MNData::PetPtr pet = data->GetRandomPetData()) shown.push_back(Grant(*pet, petChanged, userChanged));
  }
  // Each record is written at most once per draw, and only if a grant changed it.
  if (petChanged) data->SaveUserPetDataLocal();
  if (userChanged) data->SaveUserDataLocal();

  const size_t revealed = std::min(shown.size(), _cellList.size());
  if (revealed < shown.size()) {
    Debug::LogWarning("PopupGetPet: " + std::to_string(shown.size()) + " pets drawn for " +
                      std::to_string(_cellList.size()) + " cells; all are granted, the first cells show");
  }
  engine::Ref<PopupGetPet> self(this);
  engine::tween::Sequence timeline = engine::tween::NewSequence().SetId(RevealId()).SetTarget(gameObject());
  // Stays 0 when nothing is revealed, so the button then comes at once and the close after
  // kCloseDelay.
  float last = 0.0f;
  for (size_t i = 0; i < revealed; ++i) {
    // The eleventh pet has i = 10: 0.3 + 0.1 × 10 = 1.3 s. The button comes at that time too and
    // the close at 3.3 s.
    last = kFirstReveal + kRevealStep * static_cast<float>(i);
    timeline.InsertCallback(last, [self, one = shown[i], i] {
      if (PopupGetPet* popup = self.get()) popup->Reveal(one, i);
    });
  }
  timeline.InsertCallback(last, [self] {
    if (PopupGetPet* popup = self.get()) kelvaris::screens::Show(popup->_goCloseBtn, true);
  });
  timeline.InsertCallback(last + kCloseDelay, [self] {
    if (PopupGetPet* popup = self.get()) popup->Close();
  });
}

void PopupGetPet::InitWithSpecificIndex(int32_t petIndex) {
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogError("PopupGetPet: no player data to grant pet " + std::to_string(petIndex));
    return;
  }
  MNData::PetPtr pet = data->GetPetData(petIndex);
  if (!pet) {
    Debug::LogWarning("PopupGetPet: no pet " + std::to_string(petIndex) + "; nothing granted");
    return;
  }
  // Leaves before Open and Grant, so the panel and the records stay as they were.
  if (!pet->GetSpecPetData()) return;  // logged by the entry
  Open();
  bool petChanged = false;
  bool userChanged = false;
  const Shown shown = Grant(*pet, petChanged, userChanged);
  if (petChanged) data->SaveUserPetDataLocal();
  if (userChanged) data->SaveUserDataLocal();
  Reveal(shown, 0);
  kelvaris::screens::Show(_goCloseBtn, true);
  engine::Ref<PopupGetPet> self(this);
  // Uses the same id as a random draw, so either entry can end the other's timeline.
  engine::tween::NewSequence().SetId(RevealId()).SetTarget(gameObject()).InsertCallback(kCloseDelay, [self] {
    if (PopupGetPet* popup = self.get()) popup->Close();
  });
}
