#pragma once
// SDL key codes -> the game's key codes (platform/input/key_codes.h): printable keys keep their
// lower-case character code, the others get the game's own numbers (arrows 273-276, F1 282, ...).

#include <optional>

#include <SDL_keycode.h>

namespace ashblade {

/// The game's code for an SDL key, or nullopt for keys the game has no code for.
std::optional<int> gameKeyFromSdl(SDL_Keycode key);
/// The SDL key for a game code (the reverse of gameKeyFromSdl); SDLK_UNKNOWN when none.
SDL_Keycode sdlKeyFromGame(int code);

}  // namespace ashblade
