/*
 * Moves the user record between its saved form and its working copy, and holds the few rules for
 * the hero lists. One table pairs the members of the two forms, and Import and Export both work
 * from it, so a single entry serves both directions. The hero helpers touch the working copy
 * alone; their changes reach the saved form with the next Export.
 */
#include "data/player/SSUserData.h"

#include <algorithm>

#include "data/player/NewUserData.h"
#include "data/player/RecordPair.h"

namespace {

using Working = SSUserData;
using Saved = NewUserData;

// A member without an entry here is left out of both Import and Export, so a new field needs one.
// The nickname is spelled differently in the two forms and is therefore linked by hand.
constexpr auto kLinks = kelvaris::records::Links(
    KELVARIS_LINK(uid), KELVARIS_LINK(version), kelvaris::records::Link(&Working::nickname, &Saved::nickName),
    KELVARIS_LINK(isMigrated), KELVARIS_LINK(createdTime), KELVARIS_LINK(migratedTime), KELVARIS_LINK(lan),
    KELVARIS_LINK(level), KELVARIS_LINK(rebirthLv), KELVARIS_LINK(rebirthCnt), KELVARIS_LINK(exp), KELVARIS_LINK(gold),
    KELVARIS_LINK(jewel), KELVARIS_LINK(rebirthStone), KELVARIS_LINK(petStone), KELVARIS_LINK(enhanceScroll),
    KELVARIS_LINK(pvpTicket), KELVARIS_LINK(eventToken), KELVARIS_LINK(atkLevel), KELVARIS_LINK(hpLevel),
    KELVARIS_LINK(hpSpdLevel), KELVARIS_LINK(playTime), KELVARIS_LINK(payCnt), KELVARIS_LINK(dayCnt),
    KELVARIS_LINK(wingEqIdx), KELVARIS_LINK(thunderSkillBought), KELVARIS_LINK(pvpPoint), KELVARIS_LINK(pvpTotalPoint),
    KELVARIS_LINK(totalDamage), KELVARIS_LINK(eqHeroList), KELVARIS_LINK(heroes), KELVARIS_LINK(wings),
    KELVARIS_LINK(eventType), KELVARIS_LINK(questStep), KELVARIS_LINK(questVal), KELVARIS_LINK(accGetJewel),
    KELVARIS_LINK(accUseJewel), KELVARIS_LINK(accGetGold), KELVARIS_LINK(accUseGold), KELVARIS_LINK(accGetRebirthStone),
    KELVARIS_LINK(accUseRebirthStone), KELVARIS_LINK(accGetPetStone), KELVARIS_LINK(accUsePetStone),
    KELVARIS_LINK(accGetEventToken), KELVARIS_LINK(accUseEventToken), KELVARIS_LINK(accGetExp),
    KELVARIS_LINK(accGetEnhanceScroll), KELVARIS_LINK(accUseEnhanceScroll), KELVARIS_LINK(accGetPvpTicket),
    KELVARIS_LINK(accUsePvpTicket), KELVARIS_LINK(accGetPvpPoint), KELVARIS_LINK(accUsePvpPoint), KELVARIS_LINK(adFree),
    KELVARIS_LINK(relicsSlotCount), KELVARIS_LINK(reStoneErrRw), KELVARIS_LINK(lastSaveTime),
    KELVARIS_LINK(reqJoinOrderId), KELVARIS_LINK(reqJoinClanId), KELVARIS_LINK(reqClanName));

}  // namespace

void SSUserData::Import(const NewUserData& data) { kelvaris::records::ToWorking(kLinks, data, *this); }

void SSUserData::Export(NewUserData& data) const { kelvaris::records::ToSaved(kLinks, *this, data); }

// Only an empty list is filled; a shorter one such as {4} comes back as it is. The reference leads
// to the member, so writes through it change the record.
std::vector<int32_t>& SSUserData::GetEqHeroList() {
  if (eqHeroList.empty()) eqHeroList.assign(3, 0);
  return eqHeroList;
}

bool SSUserData::HasHero(int32_t heroIdx) const {
  return std::find(heroes.begin(), heroes.end(), heroIdx) != heroes.end();
}

void SSUserData::AddHero(int32_t heroIdx) {
  // The search first keeps the list free of duplicates: adding 0, 3 and 3 leaves {0, 3}.
  if (!HasHero(heroIdx)) heroes.push_back(heroIdx);
}
