/*
 * Builds a table of binding cells from the action map and lets the player rebind one cell at a
 * time. Choose starts a wait and takes the keys from the UI; onUpdate reads the pressed codes and
 * ends the wait through bind or stopWaiting, and a later onUpdate gives the keys back. refresh
 * redraws the cells and the status line from the map and the wait, and also runs when the map's
 * generation has changed elsewhere. The cells are made once, so a cell keeps its slot while the
 * code in it changes.
 */
#include "flow/controls_panel.h"

#include <algorithm>

#include "flow/controls_help.h"
#include "flow/player_options.h"
#include "flow/ui_build.h"
#include "platform/input/key_codes.h"
#include "platform/input/key_names.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace ashblade {

namespace {
using Device = ActionMap::Device;

constexpr float kLabelWidth = 300;
constexpr float kCellWidth = 250;
constexpr float kGap = 10;

// With the widths above, columns 0, 1 and 2 start at x 310, 570 and 830.
float columnX(int column) { return kLabelWidth + kGap + column * (kCellWidth + kGap); }

// Columns below kKeySlots are key slots and the rest count from zero again as gamepad slots: with
// two key slots, column 2 is gamepad slot 0.
ActionMap::Slot slotOf(int row, int column) {
  return column < ActionMap::kKeySlots ? ActionMap::Slot{row, Device::Keyboard, column}
                                       : ActionMap::Slot{row, Device::Gamepad, column - ActionMap::kKeySlots};
}

/// Codes a cell refuses: the pointer's own button, the fullscreen key.
bool reserved(int code) { return code == KeyCode::Mouse0 || code == KeyCode::F11; }
}  // namespace

void ControlsPanel::onCreate() { build(); }

void ControlsPanel::build() {
  const ActionMap& map = runtime().input().actionMap();
  const float top = getComponent<UiRect>() ? getComponent<UiRect>()->offsetMax().y - getComponent<UiRect>()->offsetMin().y : 0;
  // Column heads, then one row per action, from the top of the panel down.
  const char* heads[] = {"Action", "Key", "Other key", "Gamepad"};
  // Column -1 stands for the action labels, hence the index c + 1 into heads.
  for (int c = -1; c < 3; ++c) {
    const float x = c < 0 ? 0 : columnX(c);
    SceneObject& head = uibuild::box(object(), std::string("Head ") + heads[c + 1], {x, top - rowHeight},
                                     {x + (c < 0 ? kLabelWidth : kCellWidth), top});
    uibuild::label(head, heads[c + 1], fontSize, uibuild::kCream, c < 0 ? TextAlign::Left : TextAlign::Center);
  }
  for (int row = 0; row < static_cast<int>(map.actions().size()); ++row) {
    const ActionDef& a = map.actions()[static_cast<std::size_t>(row)];
    // Row 0 lies one rowHeight down, under the heads. With top 400 and rowHeight 38 it spans y 328
    // to 360 and row 1 spans 290 to 322, which leaves 6 between rows.
    const float y1 = top - (row + 2) * rowHeight + 4, y2 = top - (row + 1) * rowHeight - 2;
    std::string name = a.label;
    // Bindings that always work are told with the action, as they have no cell.
    std::string fixed;
    for (int c : a.fixedKeys) fixed += (fixed.empty() ? "" : ", ") + keyLabel(c);
    // Fixed buttons are not listed singly; however many there are, they add one word.
    if (!a.fixedButtons.empty()) fixed += std::string(fixed.empty() ? "" : ", ") + "stick";
    if (!fixed.empty()) name += " (" + fixed + ")";
    SceneObject& label = uibuild::box(object(), a.name + " Label", {0, y1}, {kLabelWidth, y2});
    uibuild::label(label, name, fontSize, uibuild::kCream);
    for (int column = 0; column < 3; ++column) {
      const float x = columnX(column);
      SceneObject& at = uibuild::box(object(), a.name + " " + std::to_string(column), {x, y1}, {x + kCellWidth, y2});
      Button& b = uibuild::cell(at, fontSize);
      // The listener holds a Ref and tests it, so a click that comes after the panel is gone does
      // nothing.
      Ref<ControlsPanel> self(this);
      b.addListener([self, row, column] {
        if (ControlsPanel* p = self.get()) p->Choose(row, column);
      });
      cells_.push_back({slotOf(row, column), Ref<Button>(&b), Ref<Text>(&uibuild::cellText(at))});
    }
  }
  refresh();
}

Button* ControlsPanel::cellButton(int row, int column) const {
  for (const Cell& c : cells_)
    if (c.slot == slotOf(row, column)) return c.button.get();
  return nullptr;
}

std::string ControlsPanel::conflictText() const {
  const ActionMap& map = runtime().input().actionMap();
  std::vector<ActionMap::Slot> conflicts = map.conflicts();
  if (conflicts.empty()) return {};
  // Only the code of the first conflict is told; another one comes up once this is resolved.
  const int code = map.binding(conflicts.front());
  std::vector<std::string> users;
  for (std::size_t i = 0; i < map.actions().size(); ++i) {
    const ActionDef& a = map.actions()[i];
    // Fixed bindings have no slot and so cannot appear in the conflict list; they are matched by
    // code here.
    bool uses = std::count(a.fixedKeys.begin(), a.fixedKeys.end(), code) || std::count(a.fixedButtons.begin(), a.fixedButtons.end(), code);
    for (const ActionMap::Slot& s : conflicts)
      if (s.action == static_cast<int>(i) && map.binding(s) == code) uses = true;
    if (uses) users.push_back(a.label);
  }
  std::string names;
  // Three users are joined as "A, B and C", two as "A and B".
  for (std::size_t i = 0; i < users.size(); ++i)
    names += (i == 0 ? "" : i + 1 == users.size() ? " and " : ", ") + users[i];
  return keyLabel(code) + " works both " + names + ": choose another for one of them";
}

void ControlsPanel::refresh() {
  const ActionMap& map = runtime().input().actionMap();
  shownGeneration_ = map.generation();
  for (Cell& c : cells_) {
    Text* t = c.text.get();
    if (!t) continue;
    const bool waitingHere = waiting_ && waiting_->slot == c.slot;
    const int code = map.binding(c.slot);
    t->setText(waitingHere ? "press..." : code ? keyLabel(code) : "-");
    t->setColor(!waitingHere && map.inConflict(c.slot) ? uibuild::kWarning : uibuild::kInk);
  }
  if (Text* s = status.get()) {
    if (waiting_) {
      const std::string& label = map.actions()[static_cast<std::size_t>(waiting_->slot.action)].label;
      s->setText(waiting_->slot.device == Device::Keyboard
                     ? "Press a key for " + label + " (Esc: cancel, Backspace: none)"
                     : "Press a gamepad button for " + label + " (Back or Esc: cancel)");
    } else {
      // A conflict takes precedence over the last message, which shows again once no conflict is
      // left.
      std::string conflict = conflictText();
      s->setText(!conflict.empty() ? conflict : said_);
    }
  }
}

void ControlsPanel::Choose(int row, int column) {
  const ActionMap& map = runtime().input().actionMap();
  if (row < 0 || row >= static_cast<int>(map.actions().size()) || column < 0 || column > 2) return;
  // Choosing a second cell during a wait replaces the first wait and restarts its time limit.
  // Unscaled time keeps the limit independent of the game's time scale.
  waiting_ = Waiting{slotOf(row, column), runtime().time().frameCount(), runtime().time().unscaledTime()};
  if (UiSystem* ui = runtime().system<UiSystem>()) ui->holdKeys(this);
  // Drops a hand-back still due from an earlier wait; otherwise the next onUpdate would release
  // the keys during this one.
  giveKeysBack_ = false;
  refresh();
}

void ControlsPanel::stopWaiting(const std::string& said) {
  waiting_.reset();
  said_ = said;
  giveKeysBack_ = true;  // next frame: the key that ended the wait must not work the menu too
  refresh();
}

// Binds and saves before ending the wait, so the refresh in stopWaiting already draws the new
// code. Code 0 empties the slot.
void ControlsPanel::bind(const ActionMap::Slot& slot, int code) {
  ActionMap& map = runtime().input().actionMap();
  map.bind(slot, code);
  saveControls(runtime());
  const std::string& label = map.actions()[static_cast<std::size_t>(slot.action)].label;
  stopWaiting(code ? label + ": " + keyLabel(code) : label + ": none");
}

void ControlsPanel::RestoreDefaults() {
  runtime().input().actionMap().restoreDefaults();
  saveControls(runtime());
  if (waiting_) stopWaiting("");
  // Set after stopWaiting, which would overwrite it with its own empty message.
  said_ = "Every control is back as it was";
  refresh();
}

void ControlsPanel::onDisable() {
  // Also covers a wait that has ended but whose keys are still held, as the hand-back is otherwise
  // left to onUpdate.
  if (waiting_ || giveKeysBack_) {
    waiting_.reset();
    giveKeysBack_ = false;
    if (UiSystem* ui = runtime().system<UiSystem>()) ui->holdKeys(nullptr);
  }
}

void ControlsPanel::onUpdate() {
  const Input& in = runtime().input();
  // Comes before the wait is handled, so a wait that ends further down keeps the keys held until
  // the next onUpdate.
  if (giveKeysBack_) {
    giveKeysBack_ = false;
    if (UiSystem* ui = runtime().system<UiSystem>()) ui->holdKeys(nullptr);
  }
  // Only a later frame counts, so the press that chose the cell is not taken as its new binding.
  if (waiting_ && runtime().time().frameCount() > waiting_->sinceFrame) {
    const ActionMap::Slot slot = waiting_->slot;
    const bool pad = slot.device == Device::Gamepad;
    for (int code : in.deviceKeysDown()) {
      // Tested before the device filter below, so Escape also cancels a gamepad cell. PadB cancels
      // only key cells, because a gamepad cell can be bound to it.
      if (code == KeyCode::Escape || code == KeyCode::PadBack || (!pad && code == KeyCode::PadB)) {
        stopWaiting("Nothing changed");
        break;
      }
      if (code == KeyCode::Backspace || code == 127 /* Delete */) {
        bind(slot, 0);
        break;
      }
      // Moves on to the next code pressed this frame and leaves the wait running, so a gamepad
      // press does not fill a key cell.
      if (reserved(code) || KeyCode::isPad(code) != pad) continue;
      bind(slot, code);
      break;
    }
    // The wait is tested again because the loop may have ended it, and its message would be
    // overwritten here.
    if (waiting_ && !runtime().pointers().pressedThisFrame().empty()) stopWaiting("Nothing changed");
    if (waiting_ && runtime().time().unscaledTime() - waiting_->sinceSeconds > waitSeconds)
      stopWaiting("No key came: nothing changed");
  }
  if (runtime().input().actionMap().generation() != shownGeneration_) refresh();
}

}  // namespace ashblade
