#include "data/spec/LocalizedMetaData.h"

#include "data/spec/SpecDataManager.h"

namespace {

// pending: ask LanguageManager::GetText(int) once localisation lands; it answers this same row's text.
std::string TextOf(int32_t id) {
  if (id <= 0) return {};
  auto spec = SpecDataManager::Instance();
  if (!spec) return {};
  const LanguageMetaData* row = spec->GetLanguageData(id);
  return row ? row->desc : std::string();
}

}  // namespace

std::string LocalizedMetaData::GetName() const { return TextOf(name_key); }

std::string LocalizedMetaData::GetDesc() const { return TextOf(desc_key); }
