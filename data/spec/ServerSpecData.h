#pragma once
// The spec document: one JSON object whose keys are its thirteen tables, each an array of row objects.
// A table the document leaves out stays empty. Read it with engine::serial::FromJson; hand the result
// to SpecDataManager::SetServerSpecData.
#include <memory>
#include <vector>

#include "data/spec/PatchNoteData.h"
#include "data/spec/SpecExpMetaData.h"
#include "data/spec/SpecGachaItemMetaData.h"
#include "data/spec/SpecItemFactorMetaData.h"
#include "data/spec/SpecItemGradeMetaData.h"
#include "data/spec/SpecItemMetaData.h"
#include "data/spec/SpecPetMetaData.h"
#include "data/spec/SpecPvpMetaData.h"
#include "data/spec/SpecRelicsMetaData.h"
#include "data/spec/SpecSkillMetaData.h"
#include "data/spec/VideoUrlMetaData.h"
#include "engine/serial/Fields.h"

struct ServerSpecData {
  template <class Row>
  using Table = std::vector<std::shared_ptr<Row>>;

  Table<PatchNoteData> PatchNote;
  Table<VideoUrlMetaData> VideoUrl;
  Table<SpecSkillMetaData> Skill;
  Table<SpecItemMetaData> Item;
  Table<SpecPetMetaData> Pet;
  Table<SpecRelicsMetaData> Relics;
  Table<SpecItemGradeMetaData> ItemGradeValue;
  Table<SpecPvpMetaData> Pvp;  // ascending points; the last tier is open-ended
  Table<SpecItemFactorMetaData> ItemFactor;
  Table<SpecItemFactorMetaData> SetItemFactor;
  Table<SpecItemFactorMetaData> PrimalItemFactor;  // carried; nothing reads it
  Table<SpecGachaItemMetaData> GachaItem;
  Table<SpecExpMetaData> Exp;

  KELVARIS_SERIAL(ServerSpecData, KELVARIS_FIELD(PatchNote), KELVARIS_FIELD(VideoUrl), KELVARIS_FIELD(Skill),
                  KELVARIS_FIELD(Item), KELVARIS_FIELD(Pet), KELVARIS_FIELD(Relics), KELVARIS_FIELD(ItemGradeValue),
                  KELVARIS_FIELD(Pvp), KELVARIS_FIELD(ItemFactor), KELVARIS_FIELD(SetItemFactor),
                  KELVARIS_FIELD(PrimalItemFactor), KELVARIS_FIELD(GachaItem), KELVARIS_FIELD(Exp))
};
