/*
 * Carries out the debug panel's buttons on the live player data. A button's lambda calls its
 * option, which fetches the store through Data and gives up with a warning when none is loaded.
 * Options on the user record go through ChangeUser, which pairs the change with its local save,
 * while pets and items save their own records after their loops. The special-skill reveal and the
 * canvas toggle save nothing.
 */
#include "sdk/DebugOptions.h"

#include <memory>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/eEquipmentType.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/DebugPanel.h"
#include "screens/CvsInven.h"
#include "screens/CvsSkillRoot.h"

namespace {

// The player-data store, or null (logged) outside a loaded game.
MNData* Data(const char* option) {
  if (!MNData::ins) {
    Debug::LogWarning(std::string("DebugOptions.") + option + ": no player data is loaded.");
    return nullptr;
  }
  return MNData::ins.get();
}

// One change to the user record, then its local save.
template <class Change>
void ChangeUser(const char* option, Change change) {
  MNData* data = Data(option);
  if (!data) return;
  // The save follows whether or not the change altered anything, so hiring a hero already owned
  // still writes the record.
  change(*data);
  data->SaveUserDataLocal();
}

void Flip(engine::SceneObject* obj) {
  if (obj) obj->SetActive(!obj->activeSelf());
}

}  // namespace

// The buttons capture this object by pointer, so it must live for as long as the panel can still
// call them.
void DebugOptions::Register(engine::ui::DebugPanel& panel) {
  panel.Add("GetNewPets", [this] { GetNewPets(); });
  panel.Add("GetNewCharacter", [this] { GetNewCharacter(); });
  panel.Add("GetSpecialSkill", [this] { GetSpecialSkill(); });
  panel.Add("AddHalloweenCnt", [this] { AddHalloweenCnt(); });
  panel.Add("AddPvpPoint", [this] { AddPvpPoint(); });
  panel.Add("SubPvpPoin", [this] { SubPvpPoin(); });
  panel.Add("LEVEL_MAX", [this] { LEVEL_MAX(); });
  panel.Add("SET_ITEM_ADD", [this] { SET_ITEM_ADD(); });
  panel.Add("UI_REMOVE", [this] { UI_REMOVE(); });
}

void DebugOptions::GetNewPets() {
  MNData* data = Data("GetNewPets");
  if (!data) return;
  // Both ends are included, which makes 21 calls, and the single save after the loop covers them
  // all.
  for (int32_t id = kFirstPetId; id <= kLastPetId; ++id) data->LevelUpPet(id, 0);
  data->SaveUserPetDataLocal();
}

void DebugOptions::GetNewCharacter() {
  ChangeUser("GetNewCharacter", [](MNData& data) { data.HireHero(kNewCharacter); });
}

void DebugOptions::GetSpecialSkill() {
  MNData* data = Data("GetSpecialSkill");
  if (!data) return;
  std::vector<std::shared_ptr<SSSkillData>> shown;
  std::vector<int32_t> counts;
  // A type the player lacks is left out of both lists together, so each count keeps the same index
  // as its skill. With only type 101 present, the lists are one entry and {100}.
  for (int32_t type : kSpecialSkillTypes) {
    auto entry = data->GetSkillData(static_cast<eSkillType>(type));
    if (!entry) {
      Debug::LogWarning("DebugOptions.GetSpecialSkill: the player has no skill of type " + std::to_string(type));
      continue;
    }
    shown.push_back(std::move(entry));
    counts.push_back(kSpecialSkillCards);
  }
  if (!CvsInven::ins) {
    Debug::LogWarning("DebugOptions.GetSpecialSkill: no menu canvas to show the cards on.");
    return;
  }
  CvsInven::ins->GetSkill(std::move(shown), std::move(counts));
}

void DebugOptions::AddHalloweenCnt() {
  ChangeUser("AddHalloweenCnt", [](MNData& data) { data.AddEventCurrency(kHalloweenCnt); });
}

void DebugOptions::AddPvpPoint() {
  ChangeUser("AddPvpPoint", [](MNData& data) { data.AddPvpPoint(kPvpPoint); });
}

void DebugOptions::SubPvpPoin() {
  // The same call as AddPvpPoint with the sign turned: 500 points become 267, and 100 points stop
  // at 0.
  ChangeUser("SubPvpPoin", [](MNData& data) { data.AddPvpPoint(-kPvpPoint); });
}

void DebugOptions::LEVEL_MAX() {
  ChangeUser("LEVEL_MAX", [](MNData& data) { data.AddExp(kLevelMaxExp); });
}

void DebugOptions::SET_ITEM_ADD() {
  MNData* data = Data("SET_ITEM_ADD");
  if (!data) return;
  auto spec = SpecDataManager::Instance();
  if (!spec) {
    Debug::LogWarning("DebugOptions.SET_ITEM_ADD: no spec tables are loaded.");
    return;
  }
  for (int32_t id = 0; id <= kLastSetItemId; ++id) {
    auto row = spec->GetSpecItemData(id);
    if (!row) continue;  // the lookup logs the missing row; no half-made item is added
    // An accessory is made twice, so 25 ids of which 4 are accessories would give 29 items.
    const int copies = row->itemType == eEquipmentType::Accessory ? 2 : 1;
    for (int i = 0; i < copies; ++i) {
      // Every copy is its own object with its own ItemSetting call, so two accessories of one id
      // never share a record.
      auto item = std::make_shared<SSItemData>();
      item->GetRandomSetItemIdx(id);
      spec->ItemSetting(*item, true, false);
      data->PushItemData(std::move(item));
    }
  }
  data->SaveUserItemDataLocal();
}

void DebugOptions::UI_REMOVE() {
  // Each canvas is flipped from its own state. If one is shown and the other hidden, they swap
  // instead of both going dark.
  if (CvsInven::ins) Flip(CvsInven::ins->gameObject());
  if (CvsSkillRoot::ins) Flip(CvsSkillRoot::ins->gameObject());
}
