/*
 * Picks a LanguageManager getter and one of the two callbacks built in the constructor, then
 * passes both to the confirm box; a status without a case returns before anything on screen
 * changes.
 */
#include "data/player/GameDataManager.h"

#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/AppRestart.h"
#include "framework/LanguageManager.h"
#include "framework/StringConst.h"
#include "online/VersionRecords.h"
#include "ui_kit/LoadingPop.h"

GameDataManager::GameDataManager()
    : openMarket_([] { engine::Application::OpenURL(StringConst::MARKET_URL()); }),
      quit_([] { engine::Application::Quit(); }) {}

bool GameDataManager::HandleVersionDta(const VersionInfo& info) {
  using Text = std::string (LanguageManager::*)() const;
  Text message = nullptr;
  const std::function<void()>* action = nullptr;
  switch (info.status) {
    case 1:
      message = &LanguageManager::GetNeedUpdateText;
      action = &openMarket_;
      break;
    case 3:
      message = &LanguageManager::GetServerCheckText;
      action = &quit_;
      break;
    case 5:
      message = &LanguageManager::GetAccountLockedText;
      action = &quit_;
      break;
    default:
      return true;
  }

  // Only the three blocking statuses get here, so message and action are both set and the
  // dereference below holds.
  LoadingPop::HidePopup();
  if (!LanguageManager::Instance()) {
    Debug::LogWarning("GameDataManager: no LanguageManager, the version message has no texts");
  }
  if (!kelvaris::app::ShowConfirmMessage(kelvaris::app::Text(message), *action)) {
    Debug::LogError("GameDataManager: the message box template is missing");
  }
  // A box that could not be shown still stops the start-up; the log is then the only sign of it.
  return false;
}
