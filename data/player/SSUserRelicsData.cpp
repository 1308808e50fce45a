#include "data/player/SSUserRelicsData.h"

#include "data/player/EntryLists.h"
#include "data/player/UserRelicsData.h"

void SSUserRelicsData::Import(const UserRelicsData& data) {
  lastSaveTime = data.lastSaveTime;
  kelvaris::records::ImportShared(data._myRelics, {&data._slot1, &data._slot2, &data._slot3}, relics,
                                  {&slot1, &slot2, &slot3});
}

void SSUserRelicsData::Export(UserRelicsData& data) const {
  data.lastSaveTime = lastSaveTime;
  kelvaris::records::ExportShared(relics, {&slot1, &slot2, &slot3}, data._myRelics,
                                  {&data._slot1, &data._slot2, &data._slot3});
}
