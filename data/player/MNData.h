#pragma once
// The player-data store: one live component for the whole run, on the persistent root object, reached by
// every subsystem through MNData::ins. It holds the working copy and the saved form of every save record
// and offers every operation that reads or changes player state.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/ConfigType.h"
#include "data/player/SSUserData.h"
#include "data/player/SSUserItemData.h"
#include "data/spec/eSkillType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/num/Num.h"
#include "online/ConfigRecords.h"

struct SSRelicsData;

// pending: singleton base and the rest of the player-data store
class MNData : public engine::Component {
 public:
  // The live store: set by its creation step; reads as null once that store is destroyed.
  static inline engine::Ref<MNData> ins;
  // The device and server copies of the records are merged; LanguageManager applies the user record's
  // language once this is set.
  static inline bool IsDataLoaded = false;  // pending: set at the end of the login merge

  // pending: the saved-records key-value list (UserEtcData with KeyValue entries) replaces this stand-in
  struct KeyValue {
    std::string _key;
    double _value = 0;
  };
  struct EtcData {
    std::vector<KeyValue> _keyValue;
    // Replaces the value of the first entry with this key (ordinal), else appends one.
    void SetData(std::string_view key, int32_t valueData);
    // The value of the first entry with this key, 0 when none.
    double GetData(std::string_view key) const;
  };

  // In-memory mirror of the integer preferences written while this store lives; never saved or uploaded.
  EtcData _userEtcData;

  // Mirrors an integer preference into the key-value list (LocalPrefsEx::setInt calls it).
  void SetInt(std::string_view key, int32_t valueData);

  // The battle record's current wave.
  // pending: the battle record (answers 0 until it lives here)
  int64_t GetWave() const { return 0; }
  // The skill type of the first skill row with that id; None when no row has it.
  // pending: the spec skill rows (answers None until they are reachable here)
  eSkillType GetSkillType(int32_t skillId) const {
    (void)skillId;
    return eSkillType::None;
  }
  // The entry of relic `idx` when it is equipped in the current preset; null otherwise.
  // pending: the relic collection and its equipped lookup
  std::shared_ptr<SSRelicsData> GetEqRelicsData(int32_t idx) const {
    (void)idx;
    return nullptr;
  }
  // The low 32 bits of the user record's arena points.
  int32_t GetPvpPoint() const { return engine::num::WrapToInt32(userData.pvpPoint); }
  // pending: the other working copies, their saved forms, the login merge and the local saves
  SSUserData userData;
  SSUserItemData itemData;
  // Equipped set items of the current preset per set skill; a set with no equipped piece has no entry.
  // pending: the summed-stats rebuild (RefreshEqItemData) that fills it
  std::map<eSkillType, int32_t> _setItemCntDic;

  int32_t GetUserLevel() const { return userData.level; }
  // The current equipment preset, 0..2.
  int32_t GetUserEqSlotIdx() const { return itemData.eqSlotIdx; }

  // Keeps the settings rows, replacing any earlier list.
  void SetConfig(std::vector<ConfigData> configList);
  // The value of the first row whose key is the member name of type, as a decimal integer; 0 when
  // there is no row or the value is no integer.
  int32_t GetIntConfig(ConfigType type) const;

 protected:
  void Awake() override;

 private:
  std::vector<ConfigData> configList_;
};
