/*
 * Moves battle progress between the saved BattleData and its working copy. Import and Export run
 * the same link table in opposite directions, so both cover the same fields.
 */
#include "data/player/SSBattleData.h"

#include "data/player/BattleData.h"
#include "data/player/RecordPair.h"

namespace {

using kelvaris::records::Link;

// A new field needs a link here, or neither direction carries it.
constexpr auto kLinks = kelvaris::records::Links(Link(&SSBattleData::wave, &BattleData::_wave),
                                                 Link(&SSBattleData::bestWave, &BattleData::_bestWave),
                                                 Link(&SSBattleData::sceondBestWave, &BattleData::_sceondBestWave),
                                                 Link(&SSBattleData::lastSaveTime, &BattleData::lastSaveTime));

}  // namespace

void SSBattleData::Import(const BattleData& data) { kelvaris::records::ToWorking(kLinks, data, *this); }

void SSBattleData::Export(BattleData& data) const { kelvaris::records::ToSaved(kLinks, *this, data); }
