#pragma once
// The key and button bindings on the options page: a table built from the action map, one row
// per action with its two keys and its gamepad button. Choosing a cell waits for the key (or
// gamepad button) to put there: Escape (or the gamepad's Back, or B for a key) cancels, Backspace or Delete
// empties the cell, a click elsewhere or eight seconds without a press give up. Cells whose code
// another action also uses are shown in red and the status line names them. "Restore defaults"
// puts every binding back. Every change is kept in the store at once.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/input/action_map.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace ashblade {

class ControlsPanel : public Component {
 public:
  /// The line under the table that tells what is going on.
  Ref<Text> status;
  /// Height of a row and the text size, reference pixels.
  float rowHeight = 38;
  int fontSize = 21;
  /// Seconds a cell waits for a key.
  float waitSeconds = 8;

  void onCreate() override;
  void onUpdate() override;
  void onDisable() override;

  /// Starts waiting for the key of the cell at `row` (an action) and `column` (0, 1: keys;
  /// 2: gamepad).
  void Choose(int row, int column);
  void RestoreDefaults();

  /// The cell's button, for tests and keyboard focus.
  Button* cellButton(int row, int column) const;
  bool waiting() const { return waiting_.has_value(); }

  static void describe(TypeBuilder<ControlsPanel>& t);

 private:
  struct Cell {
    ActionMap::Slot slot;
    Ref<Button> button;
    Ref<Text> text;
  };
  struct Waiting {
    ActionMap::Slot slot;
    std::int64_t sinceFrame;
    double sinceSeconds;
  };
  void build();
  void refresh();
  void stopWaiting(const std::string& said);
  void bind(const ActionMap::Slot& slot, int code);
  std::string conflictText() const;

  std::vector<Cell> cells_;
  std::optional<Waiting> waiting_;
  bool giveKeysBack_ = false;
  int shownGeneration_ = -1;
  std::string said_;
};

}  // namespace ashblade
