/*
 * One serialisable row whose field list chains the base row's id with its own members, so a single
 * JSON object fills the whole struct.
 */
#pragma once
// A patch note: title and text per language. Carried; nothing reads these rows.
#include <cstdint>
#include <string>

#include "data/spec/GameMetaData.h"

struct PatchNoteData : GameMetaData {
  int32_t version = 0;
  std::string image_url;
  std::string name_en, name_kr, name_tc, name_sc, name_jp, name_ru, name_de, name_vi;
  std::string desc_en, desc_kr, desc_tc, desc_sc, desc_jp, desc_ru, desc_de, desc_vi;

  // A member is read and written only through its entry here, so a further language needs its name
  // and desc members above and both entries in this list.
  KELVARIS_SERIAL(PatchNoteData, KELVARIS_BASE(GameMetaData), KELVARIS_FIELD(version), KELVARIS_FIELD(image_url),
                  KELVARIS_FIELD(name_en), KELVARIS_FIELD(name_kr), KELVARIS_FIELD(name_tc), KELVARIS_FIELD(name_sc),
                  KELVARIS_FIELD(name_jp), KELVARIS_FIELD(name_ru), KELVARIS_FIELD(name_de), KELVARIS_FIELD(name_vi),
                  KELVARIS_FIELD(desc_en), KELVARIS_FIELD(desc_kr), KELVARIS_FIELD(desc_tc), KELVARIS_FIELD(desc_sc),
                  KELVARIS_FIELD(desc_jp), KELVARIS_FIELD(desc_ru), KELVARIS_FIELD(desc_de), KELVARIS_FIELD(desc_vi))
};
