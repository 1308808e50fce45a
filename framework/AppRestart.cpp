/*
 * Restarts the app by loading scene 0, either as a plain reload or as a full restart that first
 * destroys the persistent root. Public calls ask Needed whether a pending restart already covers
 * them; Restart does the work and records its kind, and the next loaded scene clears it.
 */
#include "framework/AppRestart.h"

#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "flow/DontDestroyObject.h"
#include "framework/LanguageManager.h"
#include "ui_kit/MessagePop.h"

namespace kelvaris::app {

namespace {

enum class Pending { None, Reload, Full };

// What restart the engine's next scene load carries out; cleared once a scene has loaded.
class RestartState : public engine::EngineSystem {
 public:
  explicit RestartState(engine::Engine& engine) {
    engine.onSceneLoaded.Add([this](const std::string&) { pending = Pending::None; });
  }
  Pending pending = Pending::None;
};

RestartState& State() { return engine::Engine::Require().System<RestartState>(); }

// False when the restart pending already covers one of this kind.
bool Needed(Pending kind) {
  const Pending pending = State().pending;
  // A full restart still goes through while a reload is pending, but a reload during a pending
  // full one is dropped.
  return pending != Pending::Full && pending != kind;
}

void Restart(Pending kind, engine::SceneObject* root) {
  // Tweens are killed first so that none keeps running on objects destroyed next.
  engine::tween::KillAll(false);
  if (root) engine::Object::Destroy(root);
  // Without a first scene (logged) nothing is pending, so a later restart tries again.
  if (engine::SceneManager::LoadScene(0)) State().pending = kind;
}

}  // namespace

std::string Text(int id) {
  auto lm = LanguageManager::Instance();
  return lm ? lm->GetText(id) : std::string();
}

std::string Text(std::string (LanguageManager::*text)() const) {
  auto lm = LanguageManager::Instance();
  return lm ? (lm.get()->*text)() : std::string();
}

void ReloadFirstScene() {
  if (Needed(Pending::Reload)) Restart(Pending::Reload, nullptr);
}

void FullRestart() { FullRestart(nullptr); }

void FullRestart(engine::SceneObject* persistentRoot) {
  if (!Needed(Pending::Full)) return;
  auto registered = DontDestroyObject::Instance();
  // The registered root wins over the argument. If both are null, nothing is destroyed and the
  // scene still loads.
  Restart(Pending::Full, registered ? registered->gameObject() : persistentRoot);
}

void ShowMessageThenReload(const std::string& title, const std::string& text) {
  MessagePop* pop = MessagePop::ShowPop(title, text, std::nullopt, nullptr, std::nullopt, nullptr, true);
  if (!pop) {
    ReloadFirstScene();
    return;
  }
  // The reload waits until the message has been hidden; without a popup it ran at once above.
  pop->SetOnCompleteHide(ReloadFirstScene);
}

MessagePop* ShowConfirmMessage(const std::string& text, std::function<void()> action) {
  return MessagePop::ShowPop(Text(&LanguageManager::GetMesageText), text, Text(&LanguageManager::GetConfirmText),
                             std::move(action), std::nullopt, nullptr, false);
}

}  // namespace kelvaris::app
