#pragma once
// Which keys and gamepad buttons work which of the game's actions, and what working an action
// does. An action either stands for one of the game's own keys (`gameKey`: jump is Space, block
// is Q), or presses an on-screen button (`screenAction`: "left", "attack"), or both. A keyboard
// binding produces the game key when the action has one, else presses the on-screen button; a
// gamepad binding presses the on-screen button when there is one, else produces the game key.
// So remapping jump to W makes W the game's Space, and the sword key presses the sword button
// just as a finger would.
//
// Each action has kKeySlots keyboard bindings and kPadSlots gamepad bindings (0: none), which
// the player may change, and optional fixed bindings that always work and are not shown as
// slots (Escape for pause, the left stick for running). A code bound to two actions works both;
// conflicts() lists such codes so a menu can show them.
//
// An empty map (no actions) passes every key through unchanged.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ashblade {

struct ActionDef {
  /// Identifier, used in settings keys ("jump").
  std::string name;
  /// What a menu calls it ("Jump").
  std::string label;
  /// How it is done on a touch screen, for help texts ("tap the up arrow").
  std::string touch;
  /// The game's own key this action stands for; 0: none.
  int gameKey = 0;
  /// The on-screen action it presses; empty: none.
  std::string screenAction;
  /// Default keyboard and gamepad bindings, one per slot (0: none).
  std::vector<int> defaultKeys;
  std::vector<int> defaultButtons;
  /// Bindings that always work and cannot be changed.
  std::vector<int> fixedKeys;
  std::vector<int> fixedButtons;
};

class ActionMap {
 public:
  static constexpr int kKeySlots = 2;
  static constexpr int kPadSlots = 1;

  /// What one device code does while it is held: a game key or an on-screen action.
  struct Output {
    int gameKey = 0;
    std::string screenAction;
    friend bool operator==(const Output&, const Output&) = default;
  };
  enum class Device { Keyboard, Gamepad };
  struct Slot {
    int action;  // index into actions()
    Device device;
    int slot;
    friend bool operator==(const Slot&, const Slot&) = default;
  };

  /// Replaces the actions; every binding takes its default.
  void define(std::vector<ActionDef> actions);
  const std::vector<ActionDef>& actions() const { return actions_; }
  /// Index of the named action, or -1.
  int find(const std::string& name) const;

  int binding(const Slot& s) const;
  /// Binds `code` (0 clears the slot). A keyboard slot takes no gamepad code and the reverse;
  /// returns false (and changes nothing) for a code that does not fit or a slot out of range.
  bool bind(const Slot& s, int code);
  int defaultBinding(const Slot& s) const;
  void restoreDefaults();

  /// Everything a device code does; empty when it is bound to nothing.
  std::vector<Output> outputsOf(int code) const;
  /// Some action produces this game key, so the device key of that code works only through the
  /// map (a key remapped away stops doing its old job).
  bool producesGameKey(int code) const;
  /// Slots whose code is also bound to another action (or to a fixed binding of one).
  std::vector<Slot> conflicts() const;
  bool inConflict(const Slot& s) const;

  /// Grows by one on every change of a binding (menus refresh when it moves).
  int generation() const { return generation_; }

 private:
  std::vector<int>& slots(int action, Device device);
  const std::vector<int>& slots(int action, Device device) const;
  Output outputFor(int action, Device device) const;

  std::vector<ActionDef> actions_;
  std::vector<std::vector<int>> keys_, buttons_;
  int generation_ = 0;
};

/// Reads action definitions from a controls file (format "ashblade-controls"); nullopt with
/// `error` set to "<file>: what is wrong" for an unreadable or malformed file.
std::optional<std::vector<ActionDef>> loadActionDefs(const std::filesystem::path& file, std::string& error);

}  // namespace ashblade
