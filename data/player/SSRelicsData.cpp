/*
 * Tracks a relic's copies and turns them into levels, with the cost taken from the relic's table
 * row. AddCnt asks GetNeedCnt before every step, and that looks the row up each time instead of
 * caching it.
 */
#include "data/player/SSRelicsData.h"

#include <string>

#include "data/player/RecordPair.h"
#include "data/player/RelicsData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"

namespace {

using kelvaris::records::Link;

constexpr auto kLinks =
    kelvaris::records::Links(Link(&SSRelicsData::idx, &RelicsData::_idx), Link(&SSRelicsData::cnt, &RelicsData::_cnt),
                             Link(&SSRelicsData::lv, &RelicsData::_lv));

}  // namespace

int32_t SSRelicsData::GetNeedCnt() const {
  auto spec = SpecDataManager::Instance();
  auto row = spec ? spec->GetSpecRelicsData(idx) : nullptr;
  if (!row) {
    Debug::LogError("Relic " + std::to_string(idx) + ": no relic row");
    return 0;
  }
  // A grade 2 relic needs 2 copies at level 0 and 5 at level 3.
  return row->grade + lv;
}

void SSRelicsData::AddCnt(int32_t addCnt) {
  cnt += addCnt;
  // Adding 6 copies to a new grade 2 relic spends 2, then 3, and ends at level 2 with 1 left.
  // Without a row the need is 0, so the loop stops at once and the added copies stay in cnt.
  for (int32_t need = GetNeedCnt(); cnt >= need; need = GetNeedCnt()) {
    // A need of 0 or less would raise levels forever.
    if (need <= 0) {
      Debug::LogError("Relic " + std::to_string(idx) + ": copy need " + std::to_string(need) + " at level " +
                      std::to_string(lv) + " is not positive; no further level");
      return;
    }
    cnt -= need;
    lv += 1;
  }
}

void SSRelicsData::Import(const RelicsData& relicsData) { kelvaris::records::ToWorking(kLinks, relicsData, *this); }

void SSRelicsData::Export(RelicsData& relicsData) const { kelvaris::records::ToSaved(kLinks, *this, relicsData); }
