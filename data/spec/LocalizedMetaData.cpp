#include "data/spec/LocalizedMetaData.h"

#include "data/spec/SpecDataManager.h"
#include "framework/LanguageManager.h"

namespace {

// Texts come through the language manager; before one exists (tools, tests) straight from the rows.
std::string TextOf(int32_t id) {
  if (id <= 0) return {};
  if (auto lang = LanguageManager::Instance()) return lang->GetText(id);
  auto spec = SpecDataManager::Instance();
  if (!spec) return {};
  const LanguageMetaData* row = spec->GetLanguageData(id);
  return row ? row->desc : std::string();
}

}  // namespace

std::string LocalizedMetaData::GetName() const { return TextOf(name_key); }

std::string LocalizedMetaData::GetDesc() const { return TextOf(desc_key); }
