#pragma once
// The user record of the earlier edition, as its server's JSON and the device's stored form carry it.
// Its name is the stored class name, so it lives in its own namespace beside the current records.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"

namespace legacy {

struct UserData {
  int32_t _level = 1;
  int32_t _rebirthLv = 0;
  int32_t _rebirthCnt = 0;
  int32_t _exp = 0;
  int32_t _gold = 1000;  // -1 once moved into _longGold
  int64_t _longGold = 1000;
  int32_t _enhanceScrollCnt = 0;
  int32_t _jewel = 0;
  int32_t _atkLevel = 1;
  int32_t _hpLevel = 1;
  int32_t _hpSpdLevel = 1;
  int64_t _atkLevelNew = 1;
  int64_t _hpLevelNew = 1;
  int64_t _hpSpdLevelNew = 1;
  float _playTime = 0;
  int32_t _payCnt = 0;
  int32_t _dayCnt = 0;
  int32_t _rebirthStone = 0;  // -1 once moved into _rebirthStoneNew
  int64_t _rebirthStoneNew = 0;
  int32_t _wingEqIdx = 0;
  int32_t _petStoneCnt = 0;
  int32_t _thunderSkillBuy = 0;
  int32_t _pvpTicket = 0;
  int32_t _eventCurrency = 0;
  int32_t _pvpPoint = 0;
  int32_t _pvpTotalPoint = 0;
  uint64_t _totalDamage = 0;
  std::optional<std::string> _initTime;
  std::optional<std::string> _pvpEndTime;
  std::optional<std::string> _eventEndTime;
  std::optional<std::string> _saveOfflineTime;
  std::vector<int32_t> _eqHeroList;
  double _lastSaveTime = 0;  // 0: never saved
  int32_t _forceSave = 0;
  int32_t _convertItem = 0;  // 1 once the storage sale of this record has run
  int32_t _eventType = 0;
  int32_t _questStep = 0;
  int32_t _questVal = 0;
  int32_t _adsDay = 0;
  int32_t _jewelDay = 0;
  int32_t _version = 0;  // app version code of the last save
  std::optional<std::string> nickname;

  // The hero list, given three 0 entries first when it is empty.
  std::vector<int32_t>& GetEqHeroList();
  // A record with only the level, rebirth level, the three stat levels and the wing copied.
  UserData GetDuplicated() const;

  KELVARIS_SERIAL(UserData, KELVARIS_FIELD(_level), KELVARIS_FIELD(_rebirthLv), KELVARIS_FIELD(_rebirthCnt),
                  KELVARIS_FIELD(_exp), KELVARIS_FIELD(_gold), KELVARIS_FIELD(_longGold),
                  KELVARIS_FIELD(_enhanceScrollCnt), KELVARIS_FIELD(_jewel), KELVARIS_FIELD(_atkLevel),
                  KELVARIS_FIELD(_hpLevel), KELVARIS_FIELD(_hpSpdLevel), KELVARIS_FIELD(_atkLevelNew),
                  KELVARIS_FIELD(_hpLevelNew), KELVARIS_FIELD(_hpSpdLevelNew), KELVARIS_FIELD(_playTime),
                  KELVARIS_FIELD(_payCnt), KELVARIS_FIELD(_dayCnt), KELVARIS_FIELD(_rebirthStone),
                  KELVARIS_FIELD(_rebirthStoneNew), KELVARIS_FIELD(_wingEqIdx), KELVARIS_FIELD(_petStoneCnt),
                  KELVARIS_FIELD(_thunderSkillBuy), KELVARIS_FIELD(_pvpTicket), KELVARIS_FIELD(_eventCurrency),
                  KELVARIS_FIELD(_pvpPoint), KELVARIS_FIELD(_pvpTotalPoint), KELVARIS_FIELD(_totalDamage),
                  KELVARIS_FIELD(_initTime), KELVARIS_FIELD(_pvpEndTime), KELVARIS_FIELD(_eventEndTime),
                  KELVARIS_FIELD(_saveOfflineTime), KELVARIS_FIELD(_eqHeroList), KELVARIS_FIELD(_lastSaveTime),
                  KELVARIS_FIELD(_forceSave), KELVARIS_FIELD(_convertItem), KELVARIS_FIELD(_eventType),
                  KELVARIS_FIELD(_questStep), KELVARIS_FIELD(_questVal), KELVARIS_FIELD(_adsDay),
                  KELVARIS_FIELD(_jewelDay), KELVARIS_FIELD(_version), KELVARIS_FIELD(nickname))
};

}  // namespace legacy
