#pragma once
// What each control does, told per device, from the action map (so remapped keys show as they
// are): the help the first level shows once for the device in use, and the lists on the options
// page.
//
// ControlsHelp sits in every level and acts only in the first: the first time the player uses a
// device there (touch, keyboard, gamepad; the mouse counts as the keyboard), its card shows which
// key or button does what for `seconds` of play, or until tapped, and the store remembers that
// this device's help was shown.
//
// HelpList fills its own lines with the help for one device and keeps them up to date.

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/input/action_map.h"
#include "platform/input/input.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace ashblade {

struct HelpLine {
  std::string action;  // "Jump"
  std::string how;     // "Space", "A", "tap the up arrow"
};

/// One line per action the device can do, in the map's order.
std::vector<HelpLine> controlsHelp(const ActionMap& map, Input::Device device);
/// Labels of what works `action` on a device, joined by " or " ("← or A"); empty for none.
std::string bindingsText(const ActionMap& map, int action, ActionMap::Device device);
/// The device a help is told for: the mouse and keyboard share one, None has none.
Input::Device helpDevice(Input::Device used);
/// "Touch", "Keyboard", "Gamepad".
std::string deviceName(Input::Device device);

class ControlsHelp : public Component {
 public:
  /// The card that shows; hidden otherwise.
  Ref<SceneObject> card;
  Ref<Text> heading;
  /// Says how to close the card by touch ("tap to close"); empty for the other devices, whose
  /// card closes by itself. Optional.
  Ref<Text> hint;
  /// Lines the help fills, in order; lines beyond the help are left empty.
  std::vector<Ref<Text>> lines;
  /// Build index of the level that shows the help.
  int level = 1;
  /// Seconds of play the card stays.
  float seconds = 10;

  void onStart() override;
  void onUpdate() override;
  /// Hides the card (a tap on it).
  void Hide();

  static void describe(TypeBuilder<ControlsHelp>& t);

 private:
  void show(Input::Device device);
  Input::Device shown_ = Input::Device::None;
  float left_ = 0;
};

class HelpList : public Component {
 public:
  /// "touch", "keyboard" or "gamepad".
  std::string device = "keyboard";
  std::vector<Ref<Text>> lines;

  void onUpdate() override;

  static void describe(TypeBuilder<HelpList>& t);

 private:
  int shownGeneration_ = -1;
};

}  // namespace ashblade
