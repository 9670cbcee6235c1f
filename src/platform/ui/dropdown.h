#pragma once
// A choice among text options (quality, language). The caption Text holds the chosen option and
// shows its label, when the options have labels.
// Clicking the dropdown opens a list of the options over all other UI, one child object per
// option named "<dropdown name> Option <i>"; clicking an option chooses it and closes the list,
// clicking anywhere else just closes it. Next / Previous (registered operations, for arrow buttons)
// step the choice, stopping at either end. The dropdown never touches the caption's colour, which
// game code may animate.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_binding.h"

namespace ashblade {

class Dropdown : public Selectable {
 public:
  Ref<Text> captionText;
  /// Called with the new value (as the argument of one-argument operations without an arg).
  std::vector<UiBinding> onValueChanged;

  // Look of the open list.
  /// Height of one option in reference pixels; 0: the dropdown's own height.
  float itemHeight = 0;
  Color listColor{1, 1, 1, 1};
  Color itemColor{1, 1, 1, 1};
  /// Background of the option that is the current value, and of the one the keys point at.
  Color selectedItemColor{0.78f, 0.85f, 1, 1};
  Color itemTextColor{0.196f, 0.196f, 0.196f, 1};
  /// Reference pixels; 0: the caption's size (14 without a caption).
  int itemFontSize = 0;

  int value() const { return value_; }
  /// Setting the current value again does nothing. Any other value is clamped to the options,
  /// becomes the value, the caption shows its option, then listeners and bindings are told
  /// (so asking for one past the end of a list already at its end still tells them).
  void setValue(int value);
  /// Sets the value (clamped) and caption without telling anyone (loading, restoring settings).
  void setValueWithoutNotify(int value);

  std::vector<std::string> options() const { return options_; }
  /// What the caption and list show for each option, when it differs from the option itself
  /// (parallel to the options; missing or empty entries show the option).
  std::vector<std::string> optionLabels() const { return labels_; }
  void setOptionLabels(std::vector<std::string> labels);
  /// The words shown for option `index`.
  std::string labelOf(int index) const;
  /// Replaces the options, keeping the value clamped to them and the caption up to date.
  void setOptions(std::vector<std::string> options);
  void clearOptions() { setOptions({}); }
  void addOptions(const std::vector<std::string>& more);

  void addListener(std::function<void(int)> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }

  void Next();
  void Previous();

  /// Opens / closes the option list.
  void show();
  void hide();
  bool isExpanded() const;
  /// The open list object, or nullptr.
  SceneObject* listObject() const;
  /// The option the keys point at while the list is open.
  int highlightedItem() const { return highlighted_; }
  void moveHighlight(int direction);
  /// Chooses option `index` and closes the list.
  void choose(int index);

  void onCreate() override;
  void onDisable() override;
  void onPointerDown() override;
  void onPointerUp() override;
  void submitDown() override;
  bool move(int direction) override;

  static void describe(TypeBuilder<Dropdown>& t);

 private:
  int clamped(int v) const;
  void refreshCaption();
  void refreshItems();

  std::vector<std::string> options_;
  std::vector<std::string> labels_;
  int value_ = 0;
  std::vector<std::function<void(int)>> listeners_;
  Ref<SceneObject> list_;
  int highlighted_ = 0;
};

}  // namespace ashblade
