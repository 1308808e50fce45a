/*
 * Supplies the hero list with default entries on demand and makes a reduced copy of the record.
 */
#include "data/player/legacy/UserData.h"

namespace legacy {

// Returns a reference into the record, so writes through it change the record; a list that is not
// empty is returned as it is, whatever its length.
std::vector<int32_t>& UserData::GetEqHeroList() {
  if (_eqHeroList.empty()) _eqHeroList = {0, 0, 0};
  return _eqHeroList;
}

UserData UserData::GetDuplicated() const {
  // Members not copied below keep their defaults, so the copy has 1000 gold whatever the source
  // holds.
  UserData copy;
  copy._level = _level;
  copy._rebirthLv = _rebirthLv;
  copy._atkLevelNew = _atkLevelNew;
  copy._hpLevelNew = _hpLevelNew;
  copy._hpSpdLevelNew = _hpSpdLevelNew;
  copy._wingEqIdx = _wingEqIdx;
  return copy;
}

}  // namespace legacy
