#pragma once
// Draws every active Canvas tree over the world, finds the widget under a pointer press, and runs
// the menus without a pointer, by keyboard or gamepad:
//   - Tab / Shift+Tab, Up / Down (and the gamepad's d-pad or stick) move the focus in reading order
//     among the navigable, interactable widgets of the topmost canvas that has any (the page);
//   - Left / Right change a focused slider or dropdown, or else move the focus;
//   - Return (the gamepad's A) presses the focused widget;
//   - Escape (the gamepad's B) presses the page's cancel button, its way back, or closes an open
//     dropdown list, which uses the key up, so the game beneath (a pause toggle) does not see it.
// Keys are only read when there is a page, and none of the game's own keys are used. While a
// menu covers an on-screen game button (a pause menu over the HUD: a touch there would not reach
// the button), its on-screen action does not press it either, so the gamepad's A chooses a menu
// entry without jumping.
//
// Drawing order: canvases by sortingOrder (ties in scene order), each tree in hierarchy order with
// children over their parents, then any open dropdown list over everything. Hit testing walks the
// same rectangles from the top down.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/ref.h"
#include "platform/runtime/runtime_system.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_frame.h"

namespace ashblade {

class Button;
class Dropdown;
class Runtime;

class UiSystem : public RuntimeSystem {
 public:
  explicit UiSystem(Runtime& runtime) : runtime_(runtime) {}

  void claimInput(Input& input) override;
  void frameUpdate(float dt) override;
  void render() override;
  void sceneLoaded(const SceneDocument& scene) override;
  void drawOverlay(Painter& painter) override;
  SceneObject* pick(glm::vec2 screen) override;
  /// Every shown UI object with its rectangle on the logical screen, in drawing order (for tools
  /// that press widgets by position, such as the browser test).
  std::vector<std::pair<SceneObject*, Rect>> shownRects() const;

  // Keyboard focus.
  Selectable* focused() const { return focus_.get(); }
  void setFocus(Selectable* widget) { focus_ = Ref<Selectable>(widget); }
  /// The widgets Tab walks through: focusable widgets of the topmost canvas that has any, in
  /// reading order (rows from the top, left to right within a row).
  std::vector<Selectable*> focusOrder() const;

  /// While `owner` is set and alive, the menus take no keys (a menu that waits for a key to bind
  /// takes them itself). Pass nullptr to give them back.
  void holdKeys(Component* owner) { keysHeldBy_ = Ref<Component>(owner); }
  bool keysHeld() const { return static_cast<bool>(keysHeldBy_.get()); }

  /// The page's cancel button (see Button::cancel): on the topmost canvas with focusable
  /// widgets, active and interactable; nullptr when there is none. Escape and the gamepad's B
  /// press it.
  Button* cancelButton() const;

  // Pointer details for widgets while a press, drag or release is being delivered.
  /// The release being delivered ends over `object` (by position or by name).
  bool releasedOver(const SceneObject& object) const;
  /// Screen point of the pointer being delivered, when it came with a position.
  std::optional<glm::vec2> pointerPosition() const;

  // Open dropdown list (one at a time).
  void dropdownOpening(Dropdown& dropdown);
  Dropdown* expandedDropdown() const;

  /// Pixel size of a content image (cached); nullopt when unreadable.
  std::optional<glm::vec2> imageSize(const std::string& file);

  /// The frame drawn around the focused widget; thickness in reference pixels.
  Color focusColor{1, 0.8f, 0.1f, 1};
  float focusThickness = 3;

 private:
  struct Node {
    SceneObject* object;
    UiFrame frame;
    int canvas;        // index among the drawn canvases
    std::size_t end;   // one past the last node of this object's subtree
  };
  /// Every active UI object in drawing order.
  std::vector<Node> layout() const;
  /// Index of the topmost canvas with a focusable widget, or -1.
  static int focusCanvas(const std::vector<Node>& nodes);
  void drawNode(Painter& painter, const Node& node);
  void runActions();
  /// A replayed press of an action no button has is a fault of the replay.
  void reportUnknownReplayedActions();
  void closeListOnPressElsewhere();
  void runKeyboard();
  bool inputTakenElsewhere() const;
  void stepFocus(int direction);

  Runtime& runtime_;
  Ref<Selectable> focus_;
  Ref<Selectable> submitted_;  // got Return down; gets the Return up
  Ref<Dropdown> expanded_;
  Ref<Component> keysHeldBy_;
  std::unordered_map<std::string, std::optional<glm::vec2>> imageSizes_;
};

}  // namespace ashblade
