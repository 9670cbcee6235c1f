#pragma once
// The player's options, kept in the settings store under keys of their own ("Options." ...), so
// they never meet the game's progress keys: the key and button bindings, fullscreen, the layout
// of the on-screen buttons, and which controls help has been shown. A value that is absent takes
// its default; a stored value that makes no sense (a gamepad code in a keyboard slot, a size out
// of range) is logged and replaced by its default, so a damaged store never breaks the controls.

#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/input/input.h"

namespace ashblade {

class Runtime;

namespace options {

inline constexpr std::string_view Fullscreen = "Options.Fullscreen";
inline constexpr std::string_view ButtonSize = "Options.Buttons.Size";
inline constexpr std::string_view ButtonOpacity = "Options.Buttons.Opacity";
/// "Options.Key.jump.0": the code in keyboard slot 0 of jump (0: none).
std::string keyBinding(const std::string& action, int slot);
/// "Options.Pad.jump.0": the code in gamepad slot 0 of jump.
std::string padBinding(const std::string& action, int slot);
/// "Options.Buttons.Jump.X" / ".Y": where the player moved an on-screen button, in reference
/// pixels from its place in the hero's layout.
std::string buttonOffset(const std::string& button, char axis);
/// "Options.HelpSeen.Keyboard": the first level has shown the help for that device.
std::string helpSeen(Input::Device device);

}  // namespace options

/// The on-screen buttons as the player laid them out. One copy per run (class-wide); the HUD
/// follows it and the options page edits it.
struct ButtonLayout {
  static constexpr int kMinSize = 60, kMaxSize = 150, kDefaultSize = 100;  // percent of the authored size
  static constexpr int kMinOpacity = 20, kMaxOpacity = 100, kDefaultOpacity = 78;
  static constexpr float kMaxOffset = 1280;  // reference pixels

  int sizePercent = kDefaultSize;
  int opacityPercent = kDefaultOpacity;
  /// Moves by button name; absent: where the layout has it.
  std::map<std::string, glm::vec2> offsets;
  /// Grows on every change.
  int generation = 0;

  static ButtonLayout& shared(Runtime& runtime);
};

/// Reads the bindings, fullscreen and button layout from the store into the running game (at
/// start-up).
void loadPlayerOptions(Runtime& runtime);
/// Writes every binding of the action map.
void saveControls(Runtime& runtime);
void saveButtonLayout(Runtime& runtime);
bool fullscreenWanted(Runtime& runtime);
void setFullscreen(Runtime& runtime, bool on);

}  // namespace ashblade
