/*
 * Gives keys fixed integer values; names without a number count up from the one before, so Alpha9
 * is 57 and Z is 122.
 */
#pragma once

namespace engine::input {

// Escape is the platform's back key.
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  KeypadEnter = 271,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Menu = 319,
};

// Lies above every value listed, the highest being Menu at 319.
inline constexpr int kKeyCodeLimit = 512;

}  // namespace engine::input
