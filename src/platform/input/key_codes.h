#pragma once
// Key codes the game reads. Printable keys use their lower-case character code. Gamepad buttons
// and stick directions have codes of their own (400 and up), so that bindings, replays and menus
// treat them like keys.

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
constexpr int F11 = 292;
constexpr int RightAlt = 307;
constexpr int LeftAlt = 308;

// Gamepad buttons, in the order of SDL's game controller buttons (any controller, by position:
// A is the bottom face button, B the right one).
constexpr int PadA = 400;
constexpr int PadB = 401;
constexpr int PadX = 402;
constexpr int PadY = 403;
constexpr int PadBack = 404;
constexpr int PadGuide = 405;
constexpr int PadStart = 406;
constexpr int PadLeftStick = 407;   // stick pressed in
constexpr int PadRightStick = 408;
constexpr int PadLeftShoulder = 409;
constexpr int PadRightShoulder = 410;
constexpr int PadUp = 411;  // d-pad
constexpr int PadDown = 412;
constexpr int PadLeft = 413;
constexpr int PadRight = 414;
// The left stick pushed past half way, and the triggers pulled past half way.
constexpr int PadStickLeft = 420;
constexpr int PadStickRight = 421;
constexpr int PadStickUp = 422;
constexpr int PadStickDown = 423;
constexpr int PadLeftTrigger = 424;
constexpr int PadRightTrigger = 425;
constexpr int PadFirst = PadA;
constexpr int PadLast = PadRightTrigger;

constexpr bool isPad(int code) { return code >= PadFirst && code <= PadLast; }

}  // namespace ashblade::KeyCode
