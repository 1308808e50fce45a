#include "framework/AppRestart.h"

#include <optional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/LanguageManager.h"
#include "ui_kit/MessagePop.h"

namespace kelvaris::app {

std::string Text(int id) {
  auto lm = LanguageManager::Instance();
  return lm ? lm->GetText(id) : std::string();
}

std::string Text(std::string (LanguageManager::*text)() const) {
  auto lm = LanguageManager::Instance();
  return lm ? (lm.get()->*text)() : std::string();
}

void ReloadFirstScene() {
  engine::tween::KillAll();
  engine::SceneManager::LoadScene(0);
}

void FullRestart(engine::SceneObject* persistentRoot) {
  engine::tween::KillAll();
  if (persistentRoot) engine::Object::Destroy(persistentRoot);
  engine::SceneManager::LoadScene(0);
}

void ShowMessageThenReload(const std::string& title, const std::string& text) {
  MessagePop* pop = MessagePop::ShowPop(title, text, std::nullopt, nullptr, std::nullopt, nullptr, true);
  if (!pop) {
    ReloadFirstScene();
    return;
  }
  pop->SetOnCompleteHide(ReloadFirstScene);
}

MessagePop* ShowConfirmMessage(const std::string& text, std::function<void()> action) {
  return MessagePop::ShowPop(Text(&LanguageManager::GetMesageText), text, Text(&LanguageManager::GetConfirmText),
                             std::move(action), std::nullopt, nullptr, false);
}

}  // namespace kelvaris::app
