#include "platform/ui/ui_system.h"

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
  T* c = o.findComponent<T>();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

bool shown(const SceneObject& o) { return o.activeInHierarchy() && !o.destroyPending(); }

// Rows from the top (an element joins a row when its centre lies within the row's first element),
// left to right within a row.
void sortReadingOrder(std::vector<std::pair<Selectable*, Rect>>& items) {
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.second.y < b.second.y; });
  for (std::size_t i = 0; i < items.size();) {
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

std::vector<UiSystem::Node> UiSystem::layout() const {
  std::vector<const Canvas*> canvases;
  std::function<void(SceneObject&)> findCanvases = [&](SceneObject& o) {
    if (!shown(o)) return;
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
  struct Deferred {
    SceneObject* object;
    UiFrame parent;
    int canvas;
  };
  std::vector<Deferred> lists;
  std::function<void(SceneObject&, const UiFrame&, int)> walk = [&](SceneObject& o, const UiFrame& frame, int canvas) {
    std::size_t at = nodes.size();
    nodes.push_back({&o, frame, canvas, 0});
    for (SceneObject* child : o.children()) {
      if (!shown(*child)) continue;
      if (child->findComponent<DropdownList>()) lists.push_back({child, frame, canvas});  // drawn last
      else walk(*child, childFrame(frame, *child), canvas);
    }
    nodes[at].end = nodes.size();
  };
  for (std::size_t i = 0; i < canvases.size(); ++i) walk(canvases[i]->object(), canvasFrame(*canvases[i]), int(i));
  for (const Deferred& d : lists) walk(*d.object, childFrame(d.parent, *d.object), d.canvas);
  return nodes;
}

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
  if (it == imageSizes_.end()) it = imageSizes_.emplace(file, readPngSize(runtime_.contentPath(file))).first;
  return it->second;
}

void UiSystem::drawNode(Painter& painter, const Node& node) {
  const SceneObject& o = *node.object;
  const Outline* outline = enabledComponent<Outline>(o);
  if (const Image* image = enabledComponent<Image>(o)) {
    const Selectable* s = enabledComponent<Selectable>(o);
    const std::string& picture = s ? s->stateImage(image->image) : image->image;
    std::optional<glm::vec2> size = picture.empty() ? std::nullopt : imageSize(picture);
    image->draw(painter, node.frame, s ? s->tint() : Color::white(), picture, size, outline);
  }
  if (const Text* text = enabledComponent<Text>(o)) text->draw(painter, node.frame, outline);
}

void UiSystem::drawOverlay(Painter& painter) {
  std::vector<Node> nodes = layout();
  // The focus frame goes over the focused widget and everything inside it.
  const Node* focusNode = nullptr;
  if (Selectable* f = focused(); f && f->focusable()) {
    int canvas = focusCanvas(nodes);
    for (const Node& n : nodes)
      if (n.object == &f->object() && n.canvas == canvas) focusNode = &n;
  }
  auto drawFocus = [&] {
    float t = focusThickness * focusNode->frame.pixelScale();
    Rect r = focusNode->frame.screenRect();
    painter.outlineRect({r.x - t, r.y - t, r.w + 2 * t, r.h + 2 * t}, focusColor, t);
  };
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (focusNode && i == focusNode->end) drawFocus();
    drawNode(painter, nodes[i]);
  }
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
  bool listShown = list && std::any_of(nodes.begin(), nodes.end(), [&](const Node& n) { return n.object == list; });
  if (listShown) {
    result = list;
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
      for (SceneObject* up = &o; up; up = up->parent()) {
        if (enabledComponent<Selectable>(*up)) {
          result = up;
          break;
        }
        if (up->findComponent<Canvas>()) break;
      }
    }
  }
  picks_.push_back({screen, Ref<SceneObject>(result)});
  return result;
}

SceneObject* UiSystem::pickResult(glm::vec2 screen) const {
  for (auto it = picks_.rbegin(); it != picks_.rend(); ++it)
    if (it->screen == screen) return it->result.get();
  return nullptr;
}

bool UiSystem::releasedOver(const SceneObject& object) const {
  for (const InputEvent& e : runtime_.input().events()) {
    if (e.kind != InputEvent::Kind::PointerUp) continue;
    if (e.hasScreen ? pickResult(e.screen) == &object : e.name == object.name()) return true;
  }
  return false;
}

std::optional<glm::vec2> UiSystem::pointerDownPosition(const SceneObject& object) const {
  std::optional<glm::vec2> at;
  for (const InputEvent& e : runtime_.input().events())
    if (e.kind == InputEvent::Kind::PointerDown && e.hasScreen && pickResult(e.screen) == &object) at = e.screen;
  return at;
}

std::optional<glm::vec2> UiSystem::pointerUpPosition() const {
  // The runtime hit-tests a release just before delivering it, so the latest hit test is it.
  if (picks_.empty()) return std::nullopt;
  glm::vec2 last = picks_.back().screen;
  for (const InputEvent& e : runtime_.input().events())
    if (e.kind == InputEvent::Kind::PointerUp && e.hasScreen && e.screen == last) return last;
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Dropdown lists

void UiSystem::dropdownOpening(Dropdown& dropdown) {
  Dropdown* open = expandedDropdown();
  if (open && open != &dropdown) open->hide();
  expanded_ = Ref<Dropdown>(&dropdown);
}

Dropdown* UiSystem::expandedDropdown() const {
  Dropdown* d = expanded_.get();
  return d && d->isExpanded() ? d : nullptr;
}

void UiSystem::closeListOnPressElsewhere() {
  Dropdown* d = expandedDropdown();
  if (!d) return;
  for (const InputEvent& e : runtime_.input().events()) {
    if (e.kind != InputEvent::Kind::PointerDown) continue;
    SceneObject* target = e.hasScreen ? pickResult(e.screen) : runtime_.findByName(e.name).get();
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
  if (!open || !input.keyDown(KeyCode::Escape)) return;
  input.consumeKey(KeyCode::Escape);
  runtime_.invoke(*open, "hide", [open] { open->hide(); });
}

void UiSystem::frameUpdate(float /*dt*/) {
  runActions();
  closeListOnPressElsewhere();
  for (const InputEvent& e : runtime_.input().events())
    if (e.kind == InputEvent::Kind::PointerDown) focus_.reset();  // the pointer is in use: no focus frame
  runKeyboard();
}

void UiSystem::render() { picks_.clear(); }

void UiSystem::sceneLoaded(const nlohmann::json& /*scene*/) {
  focus_.reset();
  submitted_.reset();
  expanded_.reset();
}

void UiSystem::runActions() {
  const Input& in = runtime_.input();
  bool any = std::any_of(in.events().begin(), in.events().end(), [](const InputEvent& e) {
    return e.kind == InputEvent::Kind::ActionPress || e.kind == InputEvent::Kind::ActionRelease;
  });
  if (!any) return;
  for (const Ref<Button>& ref : runtime_.findAll<Button>()) {
    Button* b = ref.get();
    if (!b || b->action.empty() || !b->isActiveAndEnabled()) continue;
    if (in.actionPressed(b->action)) runtime_.invoke(*b, "press", [b] { b->press(); });
    if (in.actionReleased(b->action))
      if (Button* still = ref.get()) runtime_.invoke(*still, "release", [still] { still->release(true); });
  }
}

void UiSystem::stepFocus(int direction) {
  std::vector<Selectable*> order = focusOrder();
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), focused());
  if (it == order.end()) {
    setFocus(direction > 0 ? order.front() : order.back());
    return;
  }
  int n = static_cast<int>(order.size());
  int i = (static_cast<int>(it - order.begin()) + direction + n) % n;
  setFocus(order[i]);
}

void UiSystem::runKeyboard() {
  const Input& in = runtime_.input();
  namespace K = KeyCode;
  bool returnDown = in.keyDown(K::Return), returnUp = in.keyUp(K::Return);
  bool nav = in.keyDown(K::Tab) || in.keyDown(K::UpArrow) || in.keyDown(K::DownArrow) || in.keyDown(K::LeftArrow) ||
             in.keyDown(K::RightArrow);
  if (!nav && !returnDown && !returnUp) return;

  // An open list takes the keys: Up / Down choose the option, Return confirms, Tab closes.
  if (Dropdown* d = expandedDropdown()) {
    if (in.keyDown(K::UpArrow)) d->moveHighlight(-1);
    if (in.keyDown(K::DownArrow)) d->moveHighlight(+1);
    if (in.keyDown(K::Tab)) d->hide();
    else if (returnDown) runtime_.invoke(*d, "choose", [d] { d->choose(d->highlightedItem()); });
    return;
  }

  std::vector<Selectable*> order = focusOrder();
  if (!order.empty()) {
    if (std::find(order.begin(), order.end(), focused()) == order.end()) focus_.reset();
    bool shift = in.key(K::LeftShift) || in.key(K::RightShift);
    if (in.keyDown(K::Tab)) stepFocus(shift ? -1 : +1);
    if (in.keyDown(K::DownArrow)) stepFocus(+1);
    if (in.keyDown(K::UpArrow)) stepFocus(-1);
    for (int dir : {-1, +1}) {
      if (!in.keyDown(dir < 0 ? K::LeftArrow : K::RightArrow)) continue;
      Selectable* f = focused();
      bool used = false;
      if (f) runtime_.invoke(*f, "move", [&] { used = f->move(dir); });
      if (!used) stepFocus(dir);
    }
    if (returnDown) {
      if (Selectable* f = focused()) {
        submitted_ = Ref<Selectable>(f);
        runtime_.invoke(*f, "submit", [f] { f->submitDown(); });
      }
    }
  }
  // The widget that took Return down gets the up, wherever the focus went meanwhile.
  if (returnUp) {
    if (Selectable* s = submitted_.get()) runtime_.invoke(*s, "submit", [s] { s->submitUp(); });
    submitted_.reset();
  }
}

}  // namespace ashblade
