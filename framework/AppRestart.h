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

// The restart every start-up failure ends in. Asked for again before its scene load has run (two boxes
// closing in one frame, a box and a save's answer), it does nothing more; only a full restart asked for
// after a light reload still takes the root.

// The light reload: stops every tween (none completes) and loads the first scene. The persistent root
// stays; the first scene's new root takes itself out, and the old managers serve, state and all.
void ReloadFirstScene();
// The full restart: stops every tween (none completes), destroys the registered persistent root with the
// managers under it and loads the first scene, which builds them anew.
void FullRestart();
// The same for a caller that lives under a root of its own: that root goes when none is registered.
void FullRestart(engine::SceneObject* persistentRoot);
// A closable message without buttons; once it has hidden, the first scene is loaded again. Without the
// message template the first scene is loaded at once.
void ShowMessageThenReload(const std::string& title, const std::string& text);
// A box with the built-in title and one confirm button that runs `action`; nothing else closes it. Null
// when the message template is missing.
MessagePop* ShowConfirmMessage(const std::string& text, std::function<void()> action);

}  // namespace kelvaris::app
