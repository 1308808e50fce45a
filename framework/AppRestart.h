#pragma once
// The app-level ends of a failed start, a lost network or a taken-over account: reloading the first
// scene, the full restart, and the texts those messages need even when no localisation manager exists.
#include <functional>
#include <string>

namespace engine {
class SceneObject;
}
class LanguageManager;
class MessagePop;

namespace kelvaris::app {

// A text row by id, or "" while no localisation manager exists.
std::string Text(int id);
// A built-in text, or "" while no localisation manager exists.
std::string Text(std::string (LanguageManager::*text)() const);

// Stops every tween and loads the first scene; the persistent root stays.
void ReloadFirstScene();
// Stops every tween, destroys the persistent root (its managers go with it) and loads the first scene,
// which builds them anew.
void FullRestart(engine::SceneObject* persistentRoot);
// A closable message without buttons; once it has hidden, the first scene is loaded again. Without the
// message template the first scene is loaded at once.
void ShowMessageThenReload(const std::string& title, const std::string& text);
// A box with the built-in title and one confirm button that runs `action`; nothing else closes it. Null
// when the message template is missing.
MessagePop* ShowConfirmMessage(const std::string& text, std::function<void()> action);

}  // namespace kelvaris::app
