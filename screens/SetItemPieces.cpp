/*
 * Makes display copies of set pieces and resolves a set's bonus texts and video link. A missing
 * manager does not stop a caller: it gets an empty text, or a piece with just its id, grade and
 * level.
 */
#include "screens/SetItemPieces.h"

#include <string>

#include "data/player/SSItemData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/LanguageManager.h"
#include "framework/Util.h"

namespace kelvaris::screens {

std::shared_ptr<SSItemData> MakeSetPiece(int32_t specId) {
  auto piece = std::make_shared<SSItemData>();
  piece->idx = specId;
  piece->grade = kSetItemGrade;
  piece->lv = kSetItemShownLevel;
  if (auto spec = SpecDataManager::Instance()) {
    // Id, grade and level go in first, so the piece already carries them when the tables fill in
    // the rest.
    spec->ItemSetting(*piece, false, false);
  } else {
    Debug::LogError("set items: no spec tables; piece " + std::to_string(specId) + " shows without stats");
  }
  return piece;
}

std::string LangText(std::string_view key) {
  auto language = LanguageManager::Instance();
  return language ? language->GetText(key) : std::string();
}

std::string SetBonusText(int32_t skillIdx, int32_t n) {
  // Set 2 with n 1 reads set_item_desc_2_1, the text for four pieces.
  return LangText("set_item_desc_" + std::to_string(skillIdx) + "_" + std::to_string(n));
}

void OpenSetItemVideo(int32_t skillIdx) {
  const std::optional<std::string> link = kelvaris::Util::GetSetItemYoutubeLink(skillIdx);
  if (!link || link->empty()) {
    Debug::LogWarning("set items: no video page for set " + std::to_string(skillIdx));
    return;
  }
  engine::Application::OpenURL(*link);
}

}  // namespace kelvaris::screens
