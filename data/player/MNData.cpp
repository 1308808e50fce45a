#include "data/player/MNData.h"

#include <utility>

#include "data/player/SSItemData.h"
#include "data/spec/SpecDataManager.h"
#include "framework/MNRes.h"

MNData::MNData() : _eqItemData(std::make_shared<SSItemData>()) {}

MNData::~MNData() = default;

void MNData::SetInt(std::string_view key, int32_t valueData) { _userEtcData.SetData(key, valueData); }

NewUserData MNData::GetDuplicatedUserData() const { return oriUserData ? oriUserData->GetDuplicated() : NewUserData{}; }

void MNData::SaveData(DataType dataType, std::function<void(bool)> onComplete) {
  // pending: the full save; nothing is uploaded before the merge has loaded the records
  (void)dataType;
  (void)onComplete;
}

engine::Routine MNData::MyItemDataInit() {
  for (;;) {
    SpecDataManager* spec = SpecDataManager::Instance().get();
    if (MNRes::ins || (spec && spec->IsDataLoaded())) break;
    co_await engine::NextFrame{};
  }
  if (SpecDataManager* spec = SpecDataManager::Instance().get()) {
    for (int32_t type = 0; type < 5; ++type) {
      for (const std::shared_ptr<SSItemData>& item : GetItemTypeList(type)) {
        if (!item) continue;
        item->ResetData(*this, true);
        spec->ItemSetting(*item, false, false);
      }
    }
  }
  RefreshEqItemData();
}

void MNData::Awake() {
  ins = this;
  IsDataLoaded = false;
  for (int32_t slot = 1; slot <= 4; ++slot) _skillSlotDic[slot] = -1;
}
