/*
 * Converts between SDL key codes and the game's own key numbers, in both directions.
 * gameKeyFromSdl holds the mapping: printable keys keep their value, runs of neighbouring keys are
 * shifted by an offset, and the rest go through a switch. sdlKeyFromGame reverses it by trying
 * candidate keys through gameKeyFromSdl, so the numbers are written down once.
 */
#include "platform/window/sdl_key_map.h"

#include "platform/input/key_codes.h"

namespace ashblade {

namespace {
// Game codes of keys that key_codes.h does not name.
constexpr int kDelete = 127;
constexpr int kKeypad0 = 256;  // keypad 0-9 are 256-265
constexpr int kKeypadPeriod = 266;
constexpr int kKeypadDivide = 267;
constexpr int kKeypadMultiply = 268;
constexpr int kKeypadMinus = 269;
constexpr int kKeypadPlus = 270;
constexpr int kKeypadEnter = 271;
constexpr int kInsert = 277;
constexpr int kHome = 278;
constexpr int kEnd = 279;
constexpr int kPageUp = 280;
constexpr int kPageDown = 281;
constexpr int kF1 = 282;  // F1-F15 are 282-296
constexpr int kNumLock = 300;
constexpr int kCapsLock = 301;
constexpr int kScrollLock = 302;
constexpr int kRightAlt = 307;
constexpr int kLeftAlt = 308;
constexpr int kRightCommand = 309;
constexpr int kLeftCommand = 310;
}  // namespace

// Returns nullopt for a key without a game code. The range from space to z passes through
// unchanged, so 'a' stays 97, but the capitals inside it are left out.
std::optional<int> gameKeyFromSdl(SDL_Keycode key) {
  // SDL codes printable keys by their unshifted character, as the game does; letters are
  // already lower case.
  if (key >= SDLK_SPACE && key <= SDLK_z && !(key >= 'A' && key <= 'Z')) return static_cast<int>(key);
  // SDL numbers keypad 1-9 in a row and puts 0 after 9, so 0 is handled in the switch. Keypad 3
  // gives 256 + 1 + 2 = 259.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return kKeypad0 + 1 + static_cast<int>(key - SDLK_KP_1);
  if (key >= SDLK_F1 && key <= SDLK_F12) return kF1 + static_cast<int>(key - SDLK_F1);
  // SDL's F13 does not follow on from F12, so this run has its own offset: F13 gives 282 + 12 + 0
  // = 294.
  if (key >= SDLK_F13 && key <= SDLK_F15) return kF1 + 12 + static_cast<int>(key - SDLK_F13);
  switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_DELETE: return kDelete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return kRightAlt;
    case SDLK_LALT: return kLeftAlt;
    case SDLK_RGUI: return kRightCommand;
    case SDLK_LGUI: return kLeftCommand;
    case SDLK_KP_0: return kKeypad0;
    case SDLK_KP_PERIOD: return kKeypadPeriod;
    case SDLK_KP_DIVIDE: return kKeypadDivide;
    case SDLK_KP_MULTIPLY: return kKeypadMultiply;
    case SDLK_KP_MINUS: return kKeypadMinus;
    case SDLK_KP_PLUS: return kKeypadPlus;
    case SDLK_KP_ENTER: return kKeypadEnter;
    case SDLK_INSERT: return kInsert;
    case SDLK_HOME: return kHome;
    case SDLK_END: return kEnd;
    case SDLK_PAGEUP: return kPageUp;
    case SDLK_PAGEDOWN: return kPageDown;
    case SDLK_NUMLOCKCLEAR: return kNumLock;
    case SDLK_CAPSLOCK: return kCapsLock;
    case SDLK_SCROLLLOCK: return kScrollLock;
    default: return std::nullopt;
  }
}

// Printable codes use the same range test as gameKeyFromSdl, and the two must stay alike for a key
// to survive the round trip.
SDL_Keycode sdlKeyFromGame(int code) {
  if (code >= SDLK_SPACE && code <= SDLK_z && !(code >= 'A' && code <= 'Z')) return static_cast<SDL_Keycode>(code);
  // Holds the non-printable keys that gameKeyFromSdl knows. A key added there must be added here
  // too, or its code comes back as SDLK_UNKNOWN.
  static const SDL_Keycode kOthers[] = {
      SDLK_BACKSPACE, SDLK_TAB,      SDLK_RETURN,   SDLK_ESCAPE,   SDLK_DELETE,   SDLK_UP,        SDLK_DOWN,
      SDLK_RIGHT,     SDLK_LEFT,     SDLK_RSHIFT,   SDLK_LSHIFT,   SDLK_RCTRL,    SDLK_LCTRL,     SDLK_RALT,
      SDLK_LALT,      SDLK_RGUI,     SDLK_LGUI,     SDLK_KP_0,     SDLK_KP_1,     SDLK_KP_2,      SDLK_KP_3,
      SDLK_KP_4,      SDLK_KP_5,     SDLK_KP_6,     SDLK_KP_7,     SDLK_KP_8,     SDLK_KP_9,      SDLK_KP_PERIOD,
      SDLK_KP_DIVIDE, SDLK_KP_MULTIPLY, SDLK_KP_MINUS, SDLK_KP_PLUS, SDLK_KP_ENTER, SDLK_INSERT,    SDLK_HOME,
      SDLK_END,       SDLK_PAGEUP,   SDLK_PAGEDOWN, SDLK_NUMLOCKCLEAR, SDLK_CAPSLOCK, SDLK_SCROLLLOCK, SDLK_F1,
      SDLK_F2,        SDLK_F3,       SDLK_F4,       SDLK_F5,       SDLK_F6,       SDLK_F7,        SDLK_F8,
      SDLK_F9,        SDLK_F10,      SDLK_F11,      SDLK_F12,      SDLK_F13,      SDLK_F14,       SDLK_F15};
  // A linear search in which the first match wins. For code 259 it stops at SDLK_KP_3.
  for (SDL_Keycode k : kOthers)
    if (gameKeyFromSdl(k) == code) return k;
  return SDLK_UNKNOWN;
}

}  // namespace ashblade
