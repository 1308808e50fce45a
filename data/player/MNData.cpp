// The store's construction and creation step, the duplicate user record and the item init.
#include "data/player/MNData.h"

#include <utility>

#include "data/player/SSItemData.h"
#include "data/spec/SpecDataManager.h"
#include "framework/MNRes.h"

MNData::MNData() : _eqItemData(std::make_shared<SSItemData>()) {}

MNData::~MNData() = default;

NewUserData MNData::GetDuplicatedUserData() const { return oriUserData ? oriUserData->GetDuplicated() : NewUserData{}; }

engine::Routine MNData::MyItemDataInit() {
  for (;;) {
    SpecDataManager* spec = SpecDataManager::Instance().get();
    if (MNRes::ins || (spec && spec->IsDataLoaded())) break;
    co_await engine::NextFrame{};
  }
  // MNRes::ins alone can end the wait, so the tables may still be absent; the items then keep
  // their stats and only the sums are rebuilt.
  if (SpecDataManager* spec = SpecDataManager::Instance().get()) {
    // Stops before 5, which answers the accessory list again and would process those items twice.
    for (int32_t type = 0; type < 5; ++type) {
      for (const std::shared_ptr<SSItemData>& item : GetItemTypeList(type)) {
        if (!item) continue;
        item->ResetData(*this, true);
        // An opponent's items are marked as such.
        spec->ItemSetting(*item, false, !IsPlayerStore());
      }
    }
  }
  // Comes last, since it sums the item stats rebuilt above.
  RefreshEqItemData();
}

void MNData::Awake() {
  ins = this;
  IsDataLoaded = false;
  for (int32_t slot = 1; slot <= 4; ++slot) _skillSlotDic[slot] = -1;
}
