#include "data/player/SSPetData.h"

#include "data/player/PetData.h"
#include "data/player/RecordPair.h"

namespace {

using kelvaris::records::Link;

constexpr auto kLinks = kelvaris::records::Links(
    Link(&SSPetData::idx, &PetData::_idx), Link(&SSPetData::cnt, &PetData::_cnt), Link(&SSPetData::lv, &PetData::_lv));

}  // namespace

void SSPetData::Import(const PetData& petData) { kelvaris::records::ToWorking(kLinks, petData, *this); }

void SSPetData::Export(PetData& petData) const { kelvaris::records::ToSaved(kLinks, *this, petData); }
