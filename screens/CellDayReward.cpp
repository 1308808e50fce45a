/*
 * Fills one day's cell from plain values, skipping unset references; without a LanguageManager the
 * day shows as a bare number.
 */
#include "screens/CellDayReward.h"

#include <string>

#include "engine/ui/Text.h"
#include "framework/LanguageID.h"
#include "framework/LanguageManager.h"

void CellDayReward::Init(int32_t cnt, bool received, int32_t day) {
  if (_goReceived) _goReceived->SetActive(received);
  if (_txtGemCnt) _txtGemCnt->SetText("x" + std::to_string(cnt));
  auto lang = LanguageManager::Instance();
  if (_txtDay) _txtDay->SetText(std::to_string(day) + (lang ? lang->GetText(LanguageID::local_185) : std::string()));
}
