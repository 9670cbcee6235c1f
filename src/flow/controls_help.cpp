/*
 * Turns the action map into readable lines and writes them into Text objects. controlsHelp gathers
 * the lines, taking an action's own text for touch and bindingsText for keys and buttons, and fill
 * puts them on screen. ControlsHelp shows them on a timed card and records in the store which
 * devices have had their help, while HelpList rewrites its lines when the map's generation
 * changes.
 */
#include "flow/controls_help.h"

#include <algorithm>

#include "flow/player_options.h"
#include "platform/input/key_names.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/store_values.h"

namespace ashblade {

namespace {
// Walks the Text slots, not the help, so slots past the last help line are blanked and help past
// the last slot is dropped. An unset slot is skipped but still uses up its index.
void fill(const std::vector<Ref<Text>>& lines, const std::vector<HelpLine>& help) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Text* t = lines[i].get();
    if (!t) continue;
    t->setText(i < help.size() ? help[i].action + ": " + help[i].how : std::string());
  }
}
}  // namespace

std::string bindingsText(const ActionMap& map, int action, ActionMap::Device device) {
  const ActionDef& a = map.actions()[static_cast<std::size_t>(action)];
  std::vector<int> codes;
  const int slots = device == ActionMap::Device::Keyboard ? ActionMap::kKeySlots : ActionMap::kPadSlots;
  for (int s = 0; s < slots; ++s) codes.push_back(map.binding({action, device, s}));
  const std::vector<int>& fixed = device == ActionMap::Device::Keyboard ? a.fixedKeys : a.fixedButtons;
  codes.insert(codes.end(), fixed.begin(), fixed.end());
  std::string out;
  std::vector<int> seen;
  for (int c : codes) {
    // Code 0 marks an empty slot. A code found twice is told once: slots holding Space and 0 with
    // Space also fixed give just one label.
    if (c == 0 || std::count(seen.begin(), seen.end(), c)) continue;
    seen.push_back(c);
    out += (out.empty() ? "" : " or ") + keyLabel(c);
  }
  return out;
}

std::vector<HelpLine> controlsHelp(const ActionMap& map, Input::Device device) {
  std::vector<HelpLine> out;
  for (int i = 0; i < static_cast<int>(map.actions().size()); ++i) {
    const ActionDef& a = map.actions()[static_cast<std::size_t>(i)];
    std::string how;
    switch (helpDevice(device)) {
      case Input::Device::Touch: how = a.touch; break;
      case Input::Device::Gamepad: how = bindingsText(map, i, ActionMap::Device::Gamepad); break;
      case Input::Device::Keyboard: how = bindingsText(map, i, ActionMap::Device::Keyboard); break;
      // None ends here with an empty text for each action, so its list comes out empty.
      default: break;
    }
    if (!how.empty()) out.push_back({a.label, how});
  }
  return out;
}

Input::Device helpDevice(Input::Device used) {
  return used == Input::Device::Mouse ? Input::Device::Keyboard : used;
}

std::string deviceName(Input::Device device) {
  switch (device) {
    case Input::Device::Touch: return "Touch";
    case Input::Device::Gamepad: return "Gamepad";
    case Input::Device::Keyboard:
    case Input::Device::Mouse: return "Keyboard";
    default: return "";
  }
}

// ---------------------------------------------------------------------------------------------

void ControlsHelp::onStart() {
  // Hidden before the level test, so the card starts closed in the other levels too. The card must
  // be set, while heading and hint may be left out.
  card->setActive(false);
  if (runtime().scenes().activeScene().buildIndex != level) setEnabled(false);
}

void ControlsHelp::show(Input::Device device) {
  shown_ = device;
  left_ = seconds;
  // Marked as seen on opening, so closing the card early does not bring it back.
  runtime().store().setInt(options::helpSeen(device), 1);
  if (heading) heading->setText("Controls (" + deviceName(device) + ")");
  if (hint) hint->setText(device == Input::Device::Touch ? "tap to close" : "");
  fill(lines, controlsHelp(runtime().input().actionMap(), device));
  card->setActive(true);
}

void ControlsHelp::Hide() {
  left_ = 0;
  card->setActive(false);
}

void ControlsHelp::onUpdate() {
  const Input::Device device = helpDevice(runtime().input().lastDevice());
  // Using another device while the card is open replaces its text and restarts the countdown, if
  // that device's help has not been seen yet.
  if (device != Input::Device::None && device != shown_ && runtime().store().getInt(options::helpSeen(device)) == 0)
    show(device);
  // Zero means that no countdown is running, which is how Hide ends one early.
  if (left_ > 0) {
    left_ -= runtime().time().deltaTime();
    if (left_ <= 0) Hide();
  }
}

void HelpList::onUpdate() {
  const ActionMap& map = runtime().input().actionMap();
  if (map.generation() == shownGeneration_) return;
  shownGeneration_ = map.generation();
  // A string other than "touch" and "gamepad" counts as the keyboard.
  const Input::Device d = device == "touch"     ? Input::Device::Touch
                          : device == "gamepad" ? Input::Device::Gamepad
                                                : Input::Device::Keyboard;
  fill(lines, controlsHelp(map, d));
}

}  // namespace ashblade
