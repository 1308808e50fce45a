#include "data/player/SSRelicsData.h"

#include "data/player/RecordPair.h"
#include "data/player/RelicsData.h"

namespace {

using kelvaris::records::Link;

constexpr auto kLinks =
    kelvaris::records::Links(Link(&SSRelicsData::idx, &RelicsData::_idx), Link(&SSRelicsData::cnt, &RelicsData::_cnt),
                             Link(&SSRelicsData::lv, &RelicsData::_lv));

}  // namespace

void SSRelicsData::Import(const RelicsData& relicsData) { kelvaris::records::ToWorking(kLinks, relicsData, *this); }

void SSRelicsData::Export(RelicsData& relicsData) const { kelvaris::records::ToSaved(kLinks, *this, relicsData); }
