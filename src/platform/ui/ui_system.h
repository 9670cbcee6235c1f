#pragma once
// Draws every active Canvas tree over the world, finds the widget under a pointer press, and runs
// the keyboard: buttons bound to on-screen actions, and focus navigation so that every menu works
// without a pointer (Tab / Shift+Tab / Up / Down move the focus in reading order among the
// interactable widgets of the topmost canvas that has any, Left / Right change a focused slider
// or dropdown or else move the focus, Return presses the focused widget). Keys are only read when
// there is something to focus, and none of the game's own keys are used. An open dropdown list
// closes on Escape, which it uses up, so the game beneath (a pause toggle) does not see it.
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

class Dropdown;
class Runtime;

class UiSystem : public RuntimeSystem {
 public:
  explicit UiSystem(Runtime& runtime) : runtime_(runtime) {}

  void claimInput(Input& input) override;
  void frameUpdate(float dt) override;
  void render() override;
  void sceneLoaded(const nlohmann::json& scene) override;
  void drawOverlay(Painter& painter) override;
  SceneObject* pick(glm::vec2 screen) override;

  // Keyboard focus.
  Selectable* focused() const { return focus_.get(); }
  void setFocus(Selectable* widget) { focus_ = Ref<Selectable>(widget); }
  /// The widgets Tab walks through: focusable widgets of the topmost canvas that has any, in
  /// reading order (rows from the top, left to right within a row).
  std::vector<Selectable*> focusOrder() const;

  // Pointer details for widgets while a press or release is being delivered.
  /// A pointer release this frame was over `object` (by position or by name).
  bool releasedOver(const SceneObject& object) const;
  /// Screen point of this frame's press on `object`, when it came with a position.
  std::optional<glm::vec2> pointerDownPosition(const SceneObject& object) const;
  /// Screen point of the release being delivered, when it came with a position.
  std::optional<glm::vec2> pointerUpPosition() const;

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
  struct PickRecord {
    glm::vec2 screen;
    Ref<SceneObject> result;
  };

  /// Every active UI object in drawing order.
  std::vector<Node> layout() const;
  /// Index of the topmost canvas with a focusable widget, or -1.
  static int focusCanvas(const std::vector<Node>& nodes);
  SceneObject* pickResult(glm::vec2 screen) const;
  void drawNode(Painter& painter, const Node& node);
  void runActions();
  void closeListOnPressElsewhere();
  void runKeyboard();
  void stepFocus(int direction);

  Runtime& runtime_;
  Ref<Selectable> focus_;
  Ref<Selectable> submitted_;  // got Return down; gets the Return up
  Ref<Dropdown> expanded_;
  std::vector<PickRecord> picks_;  // this frame's hit tests
  std::unordered_map<std::string, std::optional<glm::vec2>> imageSizes_;
};

}  // namespace ashblade
