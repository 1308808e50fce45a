#pragma once
// The two scenes of the game, built in code by the same builders for the app and the tests.
//
// "Intro" (build index 0): the persistent root "DontDestroyObject" with the managers both scenes use
// (LanguageManager, NetworkManager, SpecDataManager, GameDataManager, MNData, MNAppEvent), each on a
// child of its own name, and the intro canvas "IntroCanvas" with IntroUI, the start button "BtnStart"
// (hidden until sign-in ends), the quit question "PopupQuit" (hidden) and the legacy converter. A reload
// of the intro finds the root registered: the new copy takes itself out and the old managers serve.
//
// "Lobby": the resource registry MNRes, the object pool "ObjectPool" (the floating message, damage
// numbers, every effect, the area attack and the drops), the monster pool "MonsterPool" (every kind) and
// the hero pool "HeroPool" (the arena opponent and its companion), their templates built in code
// (flow/StageParts.h), MNSound with its four sources, the canvas "LobbyPopups" with LobbyPopupManager, the
// five reward popups and the arena result (hidden), the loading blocker "CvsLoading" (its own _goRoot,
// woken by the stage controller), the in-game HUD "CvsInGame" with the HUD camera "UICamera" and the battle
// cover "BattleFade" (flow/HudLayout.cpp), the experience popup's template, the menu canvas "CvsInven"
// (daily marks, StageBtnRoot), ChatUI, the battle: MNEntity, MNUpdate, SpriteTarget, the hero "Hero", the
// battle camera "InGameCamera" with its Follower, MNTimer with the power-saving screen and its three
// panels, one map per stage type ("Map0".."Map14", inactive) and the stage controller "MNGame", woken
// last. The content (art list, clip list, skeletons) is the engine's settings' business. Pools fill on
// first use.
//
// Plain functions without test dependencies: a test or a benchmark builds on them.
namespace kelvaris::scenes {

inline constexpr const char* kIntro = "Intro";
inline constexpr const char* kLobby = "Lobby";

// Registers both scenes on the running engine, the intro first.
void Register();
void BuildIntro();
void BuildLobby();
// The in-game HUD and what it references; part of the lobby.
void BuildHud();

}  // namespace kelvaris::scenes
