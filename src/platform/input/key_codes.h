#pragma once
// Key codes the game reads. Printable keys use their lower-case character code.

namespace ashblade::KeyCode {

constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Alpha0 = 48;
constexpr int Alpha1 = 49;
constexpr int A = 97;
constexpr int D = 100;
constexpr int E = 101;
constexpr int F = 102;
constexpr int Q = 113;
constexpr int S = 115;
constexpr int W = 119;
constexpr int UpArrow = 273;
constexpr int DownArrow = 274;
constexpr int RightArrow = 275;
constexpr int LeftArrow = 276;
constexpr int RightShift = 303;
constexpr int LeftShift = 304;
constexpr int RightControl = 305;
constexpr int LeftControl = 306;
constexpr int Mouse0 = 323;  // left button
constexpr int Mouse1 = 324;  // right button
constexpr int Mouse2 = 325;  // middle button

}  // namespace ashblade::KeyCode
