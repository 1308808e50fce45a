/*
 * Copies the time record between saved and working form through one link table, which Import reads
 * one way and Export the other.
 */
#include "data/player/SSTimeData.h"

#include "data/player/RecordPair.h"
#include "data/player/TimeData.h"

namespace {

using Working = SSTimeData;
using Saved = TimeData;

// One name per link is enough because both structs name these fields alike.
constexpr auto kLinks = kelvaris::records::Links(
    KELVARIS_LINK(lastLogin), KELVARIS_LINK(adFreeT), KELVARIS_LINK(adsDay), KELVARIS_LINK(jewelDay),
    KELVARIS_LINK(goldDay), KELVARIS_LINK(attDay), KELVARIS_LINK(initTime), KELVARIS_LINK(pvpEndTime),
    KELVARIS_LINK(eventEndTime), KELVARIS_LINK(saveOfflineTime), KELVARIS_LINK(lastSaveTime));

}  // namespace

void SSTimeData::Import(const TimeData& data) { kelvaris::records::ToWorking(kLinks, data, *this); }

void SSTimeData::Export(TimeData& data) const { kelvaris::records::ToSaved(kLinks, *this, data); }
