#pragma once
// The lobby's screens, each made in code by its builder; the lobby scene builder runs the list, so the
// app and the tests build the same trees.
//
// The first builder makes the menu canvas "CvsInven" (Canvas, CanvasGroup, CvsInven); every other
// builder adds its screen on it and wires the screen's fields. A builder looks up what it needs by
// name or through CvsInven, never through a builder that runs later. What a screen's rules leave to the
// scene (row prices, unlock levels, panel slots) sits in one table in that screen's builder; addresses
// come from the settings (screens::Address).
#include <span>

#include "engine/core/SceneObject.h"

class CvsInven;

namespace kelvaris::screens {

inline constexpr const char* kMenuCanvas = "CvsInven";

// The lobby's overlay canvases, bottom to top, so a tap lands where the player sees it: the HUD (0), the
// menu canvas, the reward popups, the loading blocker (it swallows every tap below it); the stock popups
// and the floating messages stay above all at 100.
inline constexpr int kMenuSortingOrder = 10;
inline constexpr int kRewardPopupsSortingOrder = 20;
inline constexpr int kBlockerSortingOrder = 50;

// What a builder works on: the menu canvas's object and its component.
struct ScreenContext {
  engine::SceneObject* canvas = nullptr;
  CvsInven* menu = nullptr;
};

struct ScreenBuilder {
  const char* name;
  void (*build)(ScreenContext& context);
};

// The screen builders, in build order.
std::span<const ScreenBuilder> Builders();

// Builds the menu canvas, then every screen on it, with the menu woken once all are wired; then puts
// the reward popups' canvas "LobbyPopups" and the blocker "CvsLoading" above it. Runs last in the lobby.
void BuildLobbyScreens();

}  // namespace kelvaris::screens
