/*
 * Carries the player's options between the settings store and the state the running game reads:
 * the input's action map, the display request and the shared ButtonLayout. Loading and saving
 * build their keys with the same functions, so a value is found again under the name it was
 * written with. Loading raises the layout's generation itself, while saveButtonLayout leaves that
 * to whoever changed the layout.
 */
#include "flow/player_options.h"

#include <algorithm>

#include "platform/core/display.h"
#include "platform/input/key_names.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/store_values.h"

namespace ashblade {

namespace options {

// These formats are part of the stored data: after a change, values saved under the old keys are
// no longer found.
std::string keyBinding(const std::string& action, int slot) { return "Options.Key." + action + "." + std::to_string(slot); }
std::string padBinding(const std::string& action, int slot) { return "Options.Pad." + action + "." + std::to_string(slot); }
std::string buttonOffset(const std::string& button, char axis) { return "Options.Buttons." + button + "." + axis; }

std::string helpSeen(Input::Device device) {
  switch (device) {
    case Input::Device::Gamepad: return "Options.HelpSeen.Gamepad";
    case Input::Device::Touch: return "Options.HelpSeen.Touch";
    default: return "Options.HelpSeen.Keyboard";
  }
}

}  // namespace options

namespace {

constexpr int kNoValue = -1000000;  // read as "absent": no code or percentage is this

using Device = ActionMap::Device;

// The slot's action is an index into this map's action list, so the slot must belong to the same
// map.
std::string slotKey(const ActionMap& map, const ActionMap::Slot& s) {
  const std::string& action = map.actions()[static_cast<std::size_t>(s.action)].name;
  return s.device == Device::Keyboard ? options::keyBinding(action, s.slot) : options::padBinding(action, s.slot);
}

// Loading and saving both go through this walk, which keeps them to the same set of slots.
template <class F>
void forEachSlot(const ActionMap& map, F f) {
  for (int a = 0; a < static_cast<int>(map.actions().size()); ++a) {
    for (int k = 0; k < ActionMap::kKeySlots; ++k) f(ActionMap::Slot{a, Device::Keyboard, k});
    for (int k = 0; k < ActionMap::kPadSlots; ++k) f(ActionMap::Slot{a, Device::Gamepad, k});
  }
}

// A value out of range gives the fallback, not the nearest limit: a stored size of 200 with limits
// 60 to 150 is logged and becomes 100, not 150.
int percent(Runtime& rt, std::string_view key, int lo, int hi, int fallback) {
  const int v = rt.store().getInt(key, fallback);
  if (v >= lo && v <= hi) return v;
  rt.log().warning(std::string(key) + ": stored " + std::to_string(v) + " is outside " + std::to_string(lo) + " to " +
                   std::to_string(hi) + "; using " + std::to_string(fallback));
  return fallback;
}

}  // namespace

ButtonLayout& ButtonLayout::shared(Runtime& runtime) { return runtime.classWide<ButtonLayout>(); }

void loadPlayerOptions(Runtime& rt) {
  ActionMap& map = rt.input().actionMap();
  StoreValues& store = rt.store();
  forEachSlot(map, [&](const ActionMap::Slot& s) {
    const std::string key = slotKey(map, s);
    const int code = store.getInt(key, kNoValue);
    // Absent is kept apart from 0, which means "no key"; an absent entry leaves the slot's present
    // binding alone.
    if (code == kNoValue) return;
    if (!map.bind(s, code))
      rt.log().warning(key + ": stored " + std::to_string(code) + " is no " +
                       (s.device == Device::Keyboard ? "key" : "gamepad button") + "; keeping " +
                       keyNameFromCode(map.binding(s)));
  });

  rt.classWide<DisplayRequest>().fullscreen = store.getInt(options::Fullscreen) != 0;

  ButtonLayout& layout = ButtonLayout::shared(rt);
  layout.sizePercent = percent(rt, options::ButtonSize, ButtonLayout::kMinSize, ButtonLayout::kMaxSize, ButtonLayout::kDefaultSize);
  layout.opacityPercent =
      percent(rt, options::ButtonOpacity, ButtonLayout::kMinOpacity, ButtonLayout::kMaxOpacity, ButtonLayout::kDefaultOpacity);
  // Emptied first so that loading again drops moves the store no longer holds.
  layout.offsets.clear();
  for (const auto& e : store.entries()) {
    // "Options.Buttons.<name>.X"
    const std::string& key = e.first;
    const std::string prefix = "Options.Buttons.";
    // After the prefix there must be a name of at least one character, a dot and an axis.
    // "Options.Buttons.Size" shares the prefix but has 'z' where the dot belongs, so the general
    // settings are not taken for buttons.
    if (key.rfind(prefix, 0) != 0 || key.size() < prefix.size() + 3 || key[key.size() - 2] != '.') continue;
    const char axis = key.back();
    if (axis != 'X' && axis != 'Y') continue;
    // Cuts off the prefix and the two-character ending: "Options.Buttons.Jump.X" has 22
    // characters, and 22 - 16 - 2 leaves the 4 of "Jump".
    const std::string name = key.substr(prefix.size(), key.size() - prefix.size() - 2);
    // Only a coarse limit (5000 becomes 1280), as the button's size and place are not known here;
    // clampedOffset does the exact one.
    const float v = std::clamp(static_cast<float>(e.second), -ButtonLayout::kMaxOffset, ButtonLayout::kMaxOffset);
    // The entry is created as zero, so a button with only one axis stored keeps 0 on the other.
    glm::vec2& offset = layout.offsets[name];
    (axis == 'X' ? offset.x : offset.y) = v;
  }
  // The HUD and the layout panel compare this number with the one they last applied, and lay out
  // again when it differs.
  ++layout.generation;
}

// Empty slots are written too, so that a later load can tell a cleared binding from one never
// saved.
void saveControls(Runtime& rt) {
  const ActionMap& map = rt.input().actionMap();
  forEachSlot(map, [&](const ActionMap::Slot& s) { rt.store().setInt(slotKey(map, s), map.binding(s)); });
}

void saveButtonLayout(Runtime& rt) {
  const ButtonLayout& layout = ButtonLayout::shared(rt);
  StoreValues& store = rt.store();
  store.setInt(options::ButtonSize, layout.sizePercent);
  store.setInt(options::ButtonOpacity, layout.opacityPercent);
  // Only names in the map are written, and nothing is erased: removing an entry would leave its
  // old numbers in the store for the next load.
  for (const auto& [name, offset] : layout.offsets) {
    // The cast drops the fraction towards zero, so 12.7 is stored as 12 and -12.7 as -12.
    store.setInt(options::buttonOffset(name, 'X'), static_cast<int>(offset.x));
    store.setInt(options::buttonOffset(name, 'Y'), static_cast<int>(offset.y));
  }
}

// Gives the state last requested, without asking the window.
bool fullscreenWanted(Runtime& rt) { return rt.classWide<DisplayRequest>().fullscreen; }

void setFullscreen(Runtime& rt, bool on) {
  rt.classWide<DisplayRequest>().fullscreen = on;
  rt.store().setInt(options::Fullscreen, on ? 1 : 0);
}

}  // namespace ashblade
