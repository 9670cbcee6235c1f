#pragma once
// Names of key codes: the names replay files and settings use ("Space", "LeftControl", "E",
// "PadA"), and the short labels menus show ("Space", "Left Ctrl", "E", "A").

#include <optional>
#include <string>

namespace ashblade {

/// Key code for a key name ("Space", "Escape", "Q", "1", "LeftControl", "Mouse1", "Left", "F11",
/// "PadA", "PadStickLeft", any letter or digit) or a decimal code; nullopt when unknown.
std::optional<int> keyCodeFromName(const std::string& name);
/// The name keyCodeFromName reads back (a decimal code for keys without a name).
std::string keyNameFromCode(int code);
/// What a menu shows for the key or gamepad button: "Space", "Left Ctrl", "E", "←", "A", "RB".
std::string keyLabel(int code);

}  // namespace ashblade
