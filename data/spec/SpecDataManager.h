#pragma once
// The spec store: the static game tables of the spec document and the text rows of the current
// language, every lookup into them, and the rules computed from table rows alone (item stats, arena
// tiers and percentages). A scene-object singleton created in the intro scene and kept for the run.
//
// The start-up sequence parses both documents (engine::serial::FromJson into ServerSpecData and into
// std::vector<LanguageMetaData>) and installs them here; IsDataLoaded() turns true once the spec
// document is installed. Installing again replaces everything that install fills, from empty.
//
// Rows are shared and read-only: a lookup answers the installed row itself, which the caller may keep
// (skill and pet records cache theirs); a later install never changes a row handed out. Lookups scan
// their table in order and answer the first match (the earliest of duplicates) or null, silently;
// only the text rows (by key and by id), the experience rows (by level) and the skill rows by type are
// indexed (each index keeps the first match, as the scan would).
//
// Text rows for localisation: GetLanguageData(key) and GetLanguageData(id) answer the row or null,
// logging each miss; Languages() is the installed list.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/spec/LanguageMetaData.h"
#include "data/spec/ServerSpecData.h"
#include "data/spec/eStats.h"
#include "framework/SceneObjectSingleton.h"
#include "framework/TextRowSource.h"

class MNData;
struct SSItemData;

// It is also the text-row source the language manager reads while it is the registered instance.
class SpecDataManager : public SceneObjectSingleton<SpecDataManager>, public TextRowSource {
 public:
  std::optional<std::string_view> GetLanguageText(std::string_view name) const override;
  std::optional<std::string_view> GetLanguageText(int id) const override;

  template <class Row>
  using Rows = std::vector<std::shared_ptr<const Row>>;

  static constexpr int32_t kSetItemGrade = 5;

  // ---- Versions (set by the start-up sequence from the version answer) and state
  int32_t SpecVersion() const { return specVersion_; }
  void SpecVersion(int32_t version) { specVersion_ = version; }
  int32_t LangaugeVersion() const { return langaugeVersion_; }
  void LangaugeVersion(int32_t version) { langaugeVersion_ = version; }
  bool IsDataLoaded() const { return isDataLoaded_; }

  // ---- Installation
  // Keeps the list and indexes it by key and by id; a repeated key or id keeps its first row and is
  // logged, the rest goes on.
  void SetServerLanguageData(std::vector<LanguageMetaData> data);
  // Takes the document's tables (null rows dropped and logged) and indexes Exp by level; a repeated
  // level keeps its first row and is logged. IsDataLoaded() is true afterwards.
  void SetServerSpecData(ServerSpecData data);

  // ---- Text rows
  const std::vector<LanguageMetaData>& Languages() const { return languages_; }
  // The row of that id / key, valid until the next SetServerLanguageData; null (and an error line
  // "로컬데이터가 없습니다. id:" + id or "... name:" + key) when there is none.
  const LanguageMetaData* GetLanguageData(int32_t id) const;
  const LanguageMetaData* GetLanguageData(std::string_view name) const;

  // ---- Tables, as installed
  const Rows<SpecSkillMetaData>& Skill() const { return skill_; }
  const Rows<SpecItemMetaData>& Item() const { return item_; }
  const Rows<SpecPetMetaData>& Pet() const { return pet_; }
  const Rows<SpecRelicsMetaData>& Relics() const { return relics_; }
  const Rows<SpecItemGradeMetaData>& ItemGradeValue() const { return itemGradeValue_; }
  const Rows<SpecPvpMetaData>& Pvp() const { return pvp_; }
  const Rows<SpecItemFactorMetaData>& ItemFactor() const { return itemFactor_; }
  const Rows<SpecItemFactorMetaData>& SetItemFactor() const { return setItemFactor_; }
  const Rows<SpecItemFactorMetaData>& PrimalItemFactor() const { return primalItemFactor_; }
  const Rows<SpecGachaItemMetaData>& GachaItem() const { return gachaItem_; }
  const Rows<SpecExpMetaData>& Exp() const { return exp_; }
  const Rows<VideoUrlMetaData>& VideoUrls() const { return videoUrl_; }
  const Rows<PatchNoteData>& PatchNote() const { return patchNote_; }

  // ---- Lookups (first match in table order, or null)
  std::shared_ptr<const SpecSkillMetaData> GetSpecSkillData(eSkillType skillType) const;
  std::shared_ptr<const SpecSkillMetaData> GetSpecSkillData(int32_t id) const;
  std::shared_ptr<const SpecSkillMetaData> GetUnlockSpecSkill(int32_t lv) const;
  std::shared_ptr<const SpecItemMetaData> GetSpecItemData(int32_t itemId) const;
  std::shared_ptr<const SpecItemGradeMetaData> GetSpecItemGradeData(int32_t id) const;
  std::shared_ptr<const SpecPetMetaData> GetSpecPetData(int32_t id) const;
  std::shared_ptr<const SpecRelicsMetaData> GetSpecRelicsData(int32_t idx) const;
  std::shared_ptr<const SpecPvpMetaData> GetSpecPvpData(int32_t id) const;
  // The Exp row of that level.
  std::shared_ptr<const SpecExpMetaData> GetExp(int32_t level) const;

  // ---- Arena tiers
  // At or above the last tier's minPoint: the last tier, whatever its maxPoint; else the first tier
  // with minPoint <= point <= maxPoint. Null when no tier holds the point (logged when the table is
  // empty).
  std::shared_ptr<const SpecPvpMetaData> GetSpecMyPvpData(int32_t point) const;
  // The tier of the player's own arena points; null without a player-data store. Store is the
  // player-data store class (its static `ins` and GetPvpPoint()); callers include its header.
  template <class Store = MNData>
  std::shared_ptr<const SpecPvpMetaData> GetSpecMyPvpData() const {
    const auto& store = Store::ins;
    if (!store) return nullptr;
    return GetSpecMyPvpData(static_cast<int32_t>(store->GetPvpPoint()));
  }
  // percentMin − (percentMin − percentMax) × (point / maxPoint) of the point's tier, in float, not
  // clamped; 0 (logged) when no tier holds the point.
  float GetMyPvpRankPercent(int32_t point) const;

  // ---- Item stats
  // One stat of a normal item of that level, grade and enhance grades; defaultValue is the item row's
  // base value (damage, atkSpd, maxHp). 0 (logged) when the grade row or the stat's factor row is missing.
  float GetItemStatsValue(eStats stats, float defaultValue, float level, int32_t grade, float enhanceGrade,
                          float ultraEnhance) const;
  // One stat of a set item.
  float GetSetItemStatsValue(eStats stats, float level, int32_t grade, float enhanceGrade, float ultraEnhance) const;

  // Completes an equipment item from the tables: its type from the item row; unless AI, its new flag,
  // the preference "ITEM_NEW_NOTI_" + type and the menu's notification dots; then its stats (a set
  // item, grade 5, the four of its type; a normal item each stat its row has). damage, maxHp and
  // maxMana take the result truncated toward zero. An id without an item row changes nothing (logged).
  void ItemSetting(SSItemData& itemData, bool newItem, bool AI) const;

 protected:
  bool WantsFrameCalls() const override { return false; }

 protected:
  void OnAttached() override { TextRowSource::SetCurrent(this); }
  void OnDetached() override { TextRowSource::ClearCurrent(this); }

 private:
  const SpecItemMetaData* FindItem(int32_t itemId) const;
  const SpecItemGradeMetaData* GradeRowOrLog(int32_t grade) const;
  static const SpecItemFactorMetaData* FactorRowOrLog(const Rows<SpecItemFactorMetaData>& table, eStats stats);

  int32_t specVersion_ = 0;
  int32_t langaugeVersion_ = 0;
  bool isDataLoaded_ = false;

  std::vector<LanguageMetaData> languages_;
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, const LanguageMetaData*, StringHash, std::equal_to<>> languagesByName_;
  std::unordered_map<int32_t, const LanguageMetaData*> languagesByID_;

  Rows<PatchNoteData> patchNote_;
  Rows<VideoUrlMetaData> videoUrl_;
  Rows<SpecSkillMetaData> skill_;
  Rows<SpecItemMetaData> item_;
  Rows<SpecPetMetaData> pet_;
  Rows<SpecRelicsMetaData> relics_;
  Rows<SpecItemGradeMetaData> itemGradeValue_;
  Rows<SpecPvpMetaData> pvp_;
  Rows<SpecItemFactorMetaData> itemFactor_;
  Rows<SpecItemFactorMetaData> setItemFactor_;
  Rows<SpecItemFactorMetaData> primalItemFactor_;
  Rows<SpecGachaItemMetaData> gachaItem_;
  Rows<SpecExpMetaData> exp_;
  std::unordered_map<int32_t, std::shared_ptr<const SpecExpMetaData>> expTable_;
  // The first skill row of each type.
  std::unordered_map<int32_t, std::shared_ptr<const SpecSkillMetaData>> skillByType_;
};
