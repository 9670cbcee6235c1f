/*
 * Translates key codes to text and back with one table and a few numeric ranges. Both directions
 * try kNames first, then letters, then the F keys, and fall back to a plain decimal number, so a
 * change to one needs the same change in the other. Labels come from the same table but are for
 * display only: the letter b and PadB both show "B", and keyCodeFromName() does not search labels.
 */
#include "platform/input/key_names.h"

#include <cctype>
#include <charconv>

#include "platform/input/key_codes.h"

namespace ashblade {

namespace {
// `name` is compared exactly, including case, and is the text that gets stored; `label` is UTF-8
// and can be reworded without breaking saved names.
struct KeyName {
  int code;
  const char* name;
  const char* label;
};
constexpr KeyName kNames[] = {
    {KeyCode::Space, "Space", "Space"},
    {KeyCode::Alpha1, "1", "1"},  // the one digit named as such; other numbers are key codes
    {KeyCode::Escape, "Escape", "Esc"},
    {KeyCode::Return, "Return", "Enter"},
    {KeyCode::Tab, "Tab", "Tab"},
    {KeyCode::Backspace, "Backspace", "Backspace"},
    {KeyCode::LeftControl, "LeftControl", "Left Ctrl"},
    {KeyCode::RightControl, "RightControl", "Right Ctrl"},
    {KeyCode::LeftShift, "LeftShift", "Left Shift"},
    {KeyCode::RightShift, "RightShift", "Right Shift"},
    {KeyCode::LeftAlt, "LeftAlt", "Left Alt"},
    {KeyCode::RightAlt, "RightAlt", "Right Alt"},
    {KeyCode::LeftArrow, "Left", "\xe2\x86\x90"},   // ←
    {KeyCode::RightArrow, "Right", "\xe2\x86\x92"},  // →
    {KeyCode::UpArrow, "Up", "\xe2\x86\x91"},        // ↑
    {KeyCode::DownArrow, "Down", "\xe2\x86\x93"},    // ↓
    {KeyCode::Mouse0, "Mouse0", "Left mouse"},
    {KeyCode::Mouse1, "Mouse1", "Right mouse"},
    {KeyCode::Mouse2, "Mouse2", "Middle mouse"},
    {KeyCode::PadA, "PadA", "A"},
    {KeyCode::PadB, "PadB", "B"},
    {KeyCode::PadX, "PadX", "X"},
    {KeyCode::PadY, "PadY", "Y"},
    {KeyCode::PadBack, "PadBack", "Back"},
    {KeyCode::PadGuide, "PadGuide", "Guide"},
    {KeyCode::PadStart, "PadStart", "Start"},
    {KeyCode::PadLeftStick, "PadLeftStick", "L3"},
    {KeyCode::PadRightStick, "PadRightStick", "R3"},
    {KeyCode::PadLeftShoulder, "PadLeftShoulder", "LB"},
    {KeyCode::PadRightShoulder, "PadRightShoulder", "RB"},
    {KeyCode::PadUp, "PadUp", "D-pad \xe2\x86\x91"},
    {KeyCode::PadDown, "PadDown", "D-pad \xe2\x86\x93"},
    {KeyCode::PadLeft, "PadLeft", "D-pad \xe2\x86\x90"},
    {KeyCode::PadRight, "PadRight", "D-pad \xe2\x86\x92"},
    {KeyCode::PadStickLeft, "PadStickLeft", "Stick \xe2\x86\x90"},
    {KeyCode::PadStickRight, "PadStickRight", "Stick \xe2\x86\x92"},
    {KeyCode::PadStickUp, "PadStickUp", "Stick \xe2\x86\x91"},
    {KeyCode::PadStickDown, "PadStickDown", "Stick \xe2\x86\x93"},
    {KeyCode::PadLeftTrigger, "PadLeftTrigger", "LT"},
    {KeyCode::PadRightTrigger, "PadRightTrigger", "RT"},
};
// The F keys are consecutive codes, 15 in all (296 - 282 + 1), which lets both directions use
// plain arithmetic.
constexpr int kF1 = 282;
constexpr int kF15 = 296;

bool letter(int code) { return code >= 'a' && code <= 'z'; }
}  // namespace

std::optional<int> keyCodeFromName(const std::string& name) {
  // The table goes before the number parsing below, otherwise "1" would be read as code 1 instead
  // of the key 1.
  for (const KeyName& k : kNames)
    if (name == k.name) return k.code;
  // "E" and "e" both give 101, the lower-case character. The cast matters because the ctype
  // functions are undefined for negative char values.
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
    return std::tolower(static_cast<unsigned char>(name[0]));
  // "F11" gives 282 + 11 - 1 = 292. A lone "F" was already taken as the letter, and "F16" falls
  // through to the decimal parse, which rejects it.
  if (name.size() >= 2 && name[0] == 'F') {
    int n = 0;
    auto [p, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (ec == std::errc() && p == name.data() + name.size() && n >= 1 && n <= 15) return kF1 + n - 1;
  }
  // The whole text must be a number: "55" gives 55, while an empty name, "55x" and "512" give
  // nullopt.
  int code = 0;
  auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), code);
  // Devices deliver codes below 512 (characters, arrows, modifiers, mouse and gamepad buttons).
  if (ec == std::errc() && ptr == name.data() + name.size() && code >= 0 && code < 512) return code;
  return std::nullopt;
}

std::string keyNameFromCode(int code) {
  for (const KeyName& k : kNames)
    if (k.code == code) return k.name;
  if (letter(code)) return std::string(1, static_cast<char>(std::toupper(code)));
  if (code >= kF1 && code <= kF15) return "F" + std::to_string(code - kF1 + 1);
  // "1" names the key 1 (code 49), so code 1 is written "01" to read back as itself.
  std::string decimal = std::to_string(code);
  for (const KeyName& k : kNames)
    if (decimal == k.name) return "0" + decimal;
  return decimal;
}

std::string keyLabel(int code) {
  for (const KeyName& k : kNames)
    if (k.code == code) return k.label;
  // Printable ASCII apart from the space, which the table handles: 101 shows "E", and toupper
  // leaves digits and punctuation as they are.
  if (code > ' ' && code < 127) return std::string(1, static_cast<char>(std::toupper(code)));
  if (code >= kF1 && code <= kF15) return "F" + std::to_string(code - kF1 + 1);
  // Ten consecutive codes, so 260 shows "Num 4".
  if (code >= 256 && code <= 265) return "Num " + std::to_string(code - 256);
  return "Key " + std::to_string(code);
}

}  // namespace ashblade
