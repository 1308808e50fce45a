#include "data/player/SSSkillData.h"

#include "data/player/RecordPair.h"
#include "data/player/SkillData.h"

namespace {

using kelvaris::records::Link;

constexpr auto kLinks = kelvaris::records::Links(
    Link(&SSSkillData::lv, &SkillData::_lv), Link(&SSSkillData::skillType, &SkillData::_idx),
    Link(&SSSkillData::cnt, &SkillData::_cnt), Link(&SSSkillData::eqIdx1, &SkillData::_eqIdx),
    Link(&SSSkillData::eqIdx2, &SkillData::_eqIdx2), Link(&SSSkillData::eqIdx3, &SkillData::_eqIdx3));

}  // namespace

void SSSkillData::Import(const SkillData& skillData) { kelvaris::records::ToWorking(kLinks, skillData, *this); }

void SSSkillData::Export(SkillData& skillData) const { kelvaris::records::ToSaved(kLinks, *this, skillData); }
