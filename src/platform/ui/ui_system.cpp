/*
 * Lays out the shown canvas trees afresh on each request and bases drawing, hit testing and focus
 * on the resulting ordered node list. A frame update runs the on-screen actions, closes an open
 * list when the press fell elsewhere, drops the focus on a pointer press and reads the menu keys
 * last. The focus, the widget that took the submit key and the open dropdown are held as Refs and
 * looked up at each use, because widget callbacks can change or destroy them in between.
 */
#include "platform/ui/ui_system.h"

#include "platform/scene/scene_document.h"

#include <algorithm>
#include <functional>

#include "platform/input/key_codes.h"
#include "platform/render/painter.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/dropdown_list.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/png_size.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace ashblade {

namespace {

template <class T>
T* enabledComponent(const SceneObject& o) {
  // The result is null both when the component is absent and when it is present but not active and
  // enabled, so callers need one test.
  T* c = o.findComponent<T>();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

bool shown(const SceneObject& o) { return o.activeInHierarchy() && !o.destroyPending(); }

// Rows from the top (an element joins a row when its centre lies within the row's first element),
// left to right within a row.
void sortReadingOrder(std::vector<std::pair<Selectable*, Rect>>& items) {
  // Sorting by top edge first makes the first element of each row its highest one.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.second.y < b.second.y; });
  for (std::size_t i = 0; i < items.size();) {
    // This element alone sets the row's extent. With heights of 30 and tops 0, 10 and 50, the
    // centres are 15, 25 and 65: the first row reaches down to 30 and takes two elements, and the
    // third starts a new row. The reference is used only before the sort below, which may move
    // another element into this slot.
    const Rect& first = items[i].second;
    std::size_t j = i + 1;
    while (j < items.size() && items[j].second.center().y <= first.y + first.h) ++j;
    std::stable_sort(items.begin() + i, items.begin() + j, [](const auto& a, const auto& b) { return a.second.x < b.second.x; });
    i = j;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Layout

std::vector<std::pair<SceneObject*, Rect>> UiSystem::shownRects() const {
  std::vector<std::pair<SceneObject*, Rect>> out;
  for (const Node& node : layout()) out.emplace_back(node.object, node.frame.screenRect());
  return out;
}

std::vector<UiSystem::Node> UiSystem::layout() const {
  std::vector<const Canvas*> canvases;
  std::function<void(SceneObject&)> findCanvases = [&](SceneObject& o) {
    if (!shown(o)) return;
    // A disabled canvas ends the search too, so its whole tree is left out, nested canvases
    // included.
    if (Canvas* c = o.findComponent<Canvas>()) {
      if (c->isActiveAndEnabled()) canvases.push_back(c);
      return;  // canvases further down belong to this tree
    }
    for (SceneObject* child : o.children()) findCanvases(*child);
  };
  for (SceneObject* root : runtime_.liveRoots()) findCanvases(*root);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

  std::vector<Node> nodes;
  // A dropdown list met during the walk, kept for later. The parent frame is copied because the
  // walk's own frame is a temporary that is gone by then, and the canvas index is kept so that the
  // list's widgets still count for the canvas they came from.
  struct Deferred {
    SceneObject* object;
    UiFrame parent;
    int canvas;
  };
  std::vector<Deferred> lists;
  std::function<void(SceneObject&, const UiFrame&, int)> walk = [&](SceneObject& o, const UiFrame& frame, int canvas) {
    // The index is remembered instead of a reference, because the recursion grows the vector and
    // may move its elements.
    std::size_t at = nodes.size();
    nodes.push_back({&o, frame, canvas, 0});
    for (SceneObject* child : o.children()) {
      if (!shown(*child)) continue;
      if (child->findComponent<DropdownList>()) lists.push_back({child, frame, canvas});  // drawn last
      else walk(*child, childFrame(frame, *child), canvas);
    }
    // The subtree is the range from at up to end: a root at index 0 with two leaf children gets
    // end 3. A deferred list falls outside the range of the dropdown that holds it.
    nodes[at].end = nodes.size();
  };
  for (std::size_t i = 0; i < canvases.size(); ++i) walk(canvases[i]->object(), canvasFrame(*canvases[i]), int(i));
  for (const Deferred& d : lists) walk(*d.object, childFrame(d.parent, *d.object), d.canvas);
  return nodes;
}

// Takes the largest index, not the last match, because the dropdown lists at the end of the nodes
// may belong to a lower canvas.
int UiSystem::focusCanvas(const std::vector<Node>& nodes) {
  int best = -1;
  for (const Node& n : nodes) {
    Selectable* s = n.object->findComponent<Selectable>();
    if (s && s->focusable()) best = std::max(best, n.canvas);
  }
  return best;
}

std::vector<Selectable*> UiSystem::focusOrder() const {
  std::vector<Node> nodes = layout();
  int canvas = focusCanvas(nodes);
  std::vector<std::pair<Selectable*, Rect>> items;
  for (const Node& n : nodes) {
    Selectable* s = n.object->findComponent<Selectable>();
    // When no canvas has a focusable widget the index is -1, which matches no node, so the order
    // comes out empty.
    if (n.canvas == canvas && s && s->focusable()) items.emplace_back(s, n.frame.screenRect());
  }
  sortReadingOrder(items);
  std::vector<Selectable*> out;
  for (auto& [s, r] : items) out.push_back(s);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Drawing

std::optional<glm::vec2> UiSystem::imageSize(const std::string& file) {
  auto it = imageSizes_.find(file);
  // A failed read is stored as well, so an unreadable file is not tried again, and a file that
  // changes later keeps its first size.
  if (it == imageSizes_.end()) it = imageSizes_.emplace(file, readPngSize(runtime_.contentPath(file))).first;
  return it->second;
}

void UiSystem::drawNode(Painter& painter, const Node& node) {
  const SceneObject& o = *node.object;
  const Outline* outline = enabledComponent<Outline>(o);
  if (const Image* image = enabledComponent<Image>(o)) {
    const Selectable* s = enabledComponent<Selectable>(o);
    // An enabled Selectable may swap the picture and tint it for its current state; without one
    // the image's own picture is drawn in white.
    const std::string& picture = s ? s->stateImage(image->image) : image->image;
    std::optional<glm::vec2> size = picture.empty() ? std::nullopt : imageSize(picture);
    image->draw(painter, node.frame, s ? s->tint() : Color::white(), picture, size, outline);
  }
  // Text comes after the image, so a label on the same object lies over its picture.
  if (const Text* text = enabledComponent<Text>(o)) text->draw(painter, node.frame, outline);
}

void UiSystem::drawOverlay(Painter& painter) {
  std::vector<Node> nodes = layout();
  // The focus frame goes over the focused widget and everything inside it.
  const Node* focusNode = nullptr;
  if (Selectable* f = focused(); f && f->focusable()) {
    int canvas = focusCanvas(nodes);
    // A focused widget on any canvas but the page gets no frame.
    for (const Node& n : nodes)
      if (n.object == &f->object() && n.canvas == canvas) focusNode = &n;
  }
  auto drawFocus = [&] {
    // The frame lies outside the widget: thickness 3 at pixel scale 2 gives t = 6, so a rectangle
    // 100 wide grows to 112.
    float t = focusThickness * focusNode->frame.pixelScale();
    Rect r = focusNode->frame.screenRect();
    painter.outlineRect({r.x - t, r.y - t, r.w + 2 * t, r.h + 2 * t}, focusColor, t);
  };
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // The node at end is the first one past the focused subtree, so the frame covers the widget's
    // children but stays under whatever is drawn later.
    if (focusNode && i == focusNode->end) drawFocus();
    drawNode(painter, nodes[i]);
  }
  // When the focused subtree closes the node list, the loop never reaches its end index, so the
  // frame is drawn here.
  if (focusNode && focusNode->end == nodes.size()) drawFocus();
}

// ---------------------------------------------------------------------------------------------
// Hit testing

SceneObject* UiSystem::pick(glm::vec2 screen) {
  std::vector<Node> nodes = layout();
  SceneObject* result = nullptr;

  // An open list takes every press: an option under the pointer, or else the list, which closes.
  SceneObject* list = nullptr;
  if (Dropdown* d = expandedDropdown()) list = d->listObject();
  // An expanded dropdown whose list is not among the shown nodes does not block the widgets below.
  bool listShown = list && std::any_of(nodes.begin(), nodes.end(), [&](const Node& n) { return n.object == list; });
  if (listShown) {
    result = list;
    // Nodes are in drawing order, so going backwards meets the topmost one first.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
      if (it->object->isDescendantOf(*list) && enabledComponent<DropdownItem>(*it->object) &&
          it->frame.screenRect().contains(screen)) {
        result = it->object;
        break;
      }
    }
  } else {
    for (auto it = nodes.rbegin(); it != nodes.rend() && !result; ++it) {
      SceneObject& o = *it->object;
      const Image* image = enabledComponent<Image>(o);
      bool target = enabledComponent<Selectable>(o) || (image && image->raycastTarget);
      if (!target || !it->frame.screenRect().contains(screen)) continue;
      // A press on a widget's picture or label belongs to the widget.
      result = &o;
      // The climb starts at the object itself, so a widget hit directly is its own result. If it
      // reaches the canvas without meeting an enabled Selectable, the image stays the result and
      // still blocks what lies beneath it.
      for (SceneObject* up = &o; up; up = up->parent()) {
        if (enabledComponent<Selectable>(*up)) {
          result = up;
          break;
        }
        if (up->findComponent<Canvas>()) break;
      }
    }
  }
  return result;
}

bool UiSystem::releasedOver(const SceneObject& object) const {
  const PointerRouter::Delivery* d = runtime_.pointers().current();
  return d && d->over == &object;
}

std::optional<glm::vec2> UiSystem::pointerPosition() const {
  const PointerRouter::Delivery* d = runtime_.pointers().current();
  return d ? d->at : std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Dropdown lists

void UiSystem::dropdownOpening(Dropdown& dropdown) {
  Dropdown* open = expandedDropdown();
  // Hiding the other list first keeps a single list open; a dropdown that opens again is not
  // hidden by its own call.
  if (open && open != &dropdown) open->hide();
  expanded_ = Ref<Dropdown>(&dropdown);
}

Dropdown* UiSystem::expandedDropdown() const {
  // The state is checked on each call, so a dropdown that has closed needs no separate clearing of
  // expanded_.
  Dropdown* d = expanded_.get();
  return d && d->isExpanded() ? d : nullptr;
}

void UiSystem::closeListOnPressElsewhere() {
  Dropdown* d = expandedDropdown();
  if (!d) return;
  for (const Ref<SceneObject>& pressed : runtime_.pointers().pressedThisFrame()) {
    SceneObject* target = pressed.get();
    // A null target counts as elsewhere too; the dropdown's own object and its descendants do not.
    if (!target || (target != &d->object() && !target->isDescendantOf(d->object()))) {
      d->hide();
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Frame

void UiSystem::claimInput(Input& input) {
  Dropdown* open = expandedDropdown();
  // With no open list the keys pass untouched, and runKeyboard may use them for the cancel button.
  if (!open || !(input.deviceKeyDown(KeyCode::Escape) || input.deviceKeyDown(KeyCode::PadB))) return;
  input.consumeKey(KeyCode::Escape);
  input.consumeKey(KeyCode::PadB);
  runtime_.invoke(*open, "hide", [open] { open->hide(); });
}

void UiSystem::frameUpdate(float /*dt*/) {
  // Actions go first, so a list that this frame's press is about to close still covers the buttons
  // beneath it.
  runActions();
  closeListOnPressElsewhere();
  for (const InputEvent& e : runtime_.input().events())
    if (e.kind == InputEvent::Kind::PointerDown) focus_.reset();  // the pointer is in use: no focus frame
  // Reading the keys after the focus reset means that a key arriving together with a pointer press
  // starts without a focused widget.
  runKeyboard();
}

// Empty because the drawing is done in drawOverlay.
void UiSystem::render() {}

// Drops the references to widgets of the previous scene; the key holder and the image sizes are
// kept.
void UiSystem::sceneLoaded(const SceneDocument& /*scene*/) {
  focus_.reset();
  submitted_.reset();
  expanded_.reset();
}

void UiSystem::runActions() {
  const Input& in = runtime_.input();
  if (!in.anyActionChanged()) return;
  reportUnknownReplayedActions();
  // A press waits while something else takes the touches at the button's centre (a pause menu
  // over the HUD, an open list); releases always come through, so a held button never sticks.
  auto covered = [&](Button& b) {
    std::optional<UiFrame> frame = frameOf(b.object());
    // A button outside any canvas has no frame and counts as uncovered.
    return frame && pick(frame->screenRect().center()) != &b.object();
  };
  for (const Ref<Button>& ref : runtime_.findAll<Button>()) {
    Button* b = ref.get();
    if (!b || b->action.empty() || !b->isActiveAndEnabled()) continue;
    if (in.actionPressed(b->action) && !covered(*b)) runtime_.invoke(*b, "press", [b] { b->actionDown(); });
    // The button is looked up again because the press just above may have destroyed it. Press and
    // release can both fall in one frame, and then run in that order.
    if (in.actionReleased(b->action))
      if (Button* still = ref.get()) runtime_.invoke(*still, "release", [still] { still->actionUp(); });
  }
}

bool UiSystem::inputTakenElsewhere() const {
  for (const auto& s : runtime_.systems())
    if (s->takesAllInput()) return true;
  return false;
}

Button* UiSystem::cancelButton() const {
  std::vector<Node> nodes = layout();
  const int page = focusCanvas(nodes);
  if (page < 0) return nullptr;
  for (const Node& n : nodes) {
    if (n.canvas != page) continue;
    Button* b = enabledComponent<Button>(*n.object);
    // If a page has several such buttons, the first in drawing order wins.
    if (b && b->cancel && b->interactable) return b;
  }
  return nullptr;
}

void UiSystem::reportUnknownReplayedActions() {
  for (const InputEvent& e : runtime_.input().events()) {
    // Only presses: a release may come after its button has gone, which is harmless.
    if (e.kind != InputEvent::Kind::ActionPress || e.origin.empty()) continue;
    // Any button of the world counts, shown or not: a press while the buttons are hidden is
    // what a player's key does too.
    bool known = false;
    runtime_.visitAll([&](SceneObject& o) {
      if (known) return;
      for (const Ref<Button>& b : o.getComponents<Button>())
        if (b && b->action == e.name) known = true;
    });
    if (!known)
      runtime_.reportReplayFault(e.origin + ": press \"" + e.name + "\": no on-screen button has that action");
  }
}

void UiSystem::stepFocus(int direction) {
  std::vector<Selectable*> order = focusOrder();
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), focused());
  // Without a current place in the order, a forward step starts at the first widget and a backward
  // step at the last.
  if (it == order.end()) {
    setFocus(direction > 0 ? order.front() : order.back());
    return;
  }
  int n = static_cast<int>(order.size());
  // Adding n keeps the sum from going negative on a step back: with 3 widgets and index 0, (0 - 1
  // + 3) % 3 = 2, the last one.
  int i = (static_cast<int>(it - order.begin()) + direction + n) % n;
  setFocus(order[i]);
}

void UiSystem::runKeyboard() {
  const Input& in = runtime_.input();
  namespace K = KeyCode;
  auto any = [&](std::initializer_list<int> codes) {
    for (int c : codes)
      if (in.deviceKeyDown(c)) return true;
    return false;
  };
  const bool up = any({K::UpArrow, K::PadUp, K::PadStickUp});
  const bool down = any({K::DownArrow, K::PadDown, K::PadStickDown});
  const bool left = any({K::LeftArrow, K::PadLeft, K::PadStickLeft});
  const bool right = any({K::RightArrow, K::PadRight, K::PadStickRight});
  const bool tab = in.deviceKeyDown(K::Tab);
  const bool submitDown = any({K::Return, K::PadA});
  const bool submitUp = in.deviceKeyUp(K::Return) || in.deviceKeyUp(K::PadA);
  const bool back = any({K::Escape, K::PadB});
  // Frames without a menu key leave here, before any layout is built.
  if (!up && !down && !left && !right && !tab && !submitDown && !submitUp && !back) return;
  if (inputTakenElsewhere() || keysHeld()) return;

  // An open list takes the keys: Up / Down choose the option, Return confirms, Tab or back closes.
  if (Dropdown* d = expandedDropdown()) {
    if (up) d->moveHighlight(-1);
    if (down) d->moveHighlight(+1);
    // Closing wins over confirming when both keys go down in one frame.
    if (tab || back) d->hide();
    else if (submitDown) runtime_.invoke(*d, "choose", [d] { d->choose(d->highlightedItem()); });
    // Returning here keeps the same keys from also moving the focus or pressing the cancel button.
    return;
  }

  std::vector<Selectable*> order = focusOrder();
  if (!order.empty()) {
    // A focused widget that has left the page or can no longer take focus is dropped, so the next
    // step starts from an end of the order and Return alone presses nothing.
    if (std::find(order.begin(), order.end(), focused()) == order.end()) focus_.reset();
    bool shift = in.deviceKey(K::LeftShift) || in.deviceKey(K::RightShift);
    if (tab) stepFocus(shift ? -1 : +1);
    if (down) stepFocus(+1);
    if (up) stepFocus(-1);
    for (int dir : {-1, +1}) {
      if (!(dir < 0 ? left : right)) continue;
      Selectable* f = focused();
      bool used = false;
      // The flag stays false when nothing is focused or the widget declines the direction, and the
      // key then moves the focus instead.
      if (f) runtime_.invoke(*f, "move", [&] { used = f->move(dir); });
      if (!used) stepFocus(dir);
    }
    if (submitDown) {
      // The focus is read after the moves above, so an arrow and Return in one frame press the
      // newly focused widget.
      if (Selectable* f = focused()) {
        // Remembered before the call, because submitDown may itself move the focus.
        submitted_ = Ref<Selectable>(f);
        runtime_.invoke(*f, "submit", [f] { f->submitDown(); });
      }
    }
  }
  // The widget that took Return down gets the up, wherever the focus went meanwhile.
  if (submitUp) {
    if (Selectable* s = submitted_.get()) runtime_.invoke(*s, "submit", [s] { s->submitUp(); });
    submitted_.reset();
  }
  if (back) {
    // The page is worked out anew after the widget calls above, so the button belongs to what is
    // shown now.
    if (Button* b = cancelButton()) runtime_.invoke(*b, "cancel", [b] { b->click(); });
  }
}

}  // namespace ashblade
