#pragma once
// Components in creation order: the world's list of all of them, and the part of it that one
// frame-loop callback goes to. Each place holds the component, its object and its place in the
// creation order, so that a pass can fetch ahead the lines it checks (the component's and the
// object's) without first loading the component, and a departure is found by halving. A
// component may join late (when it first starts) and still lands in creation order; that moves
// the places after it, so it happens only between passes. Places of components that left are
// cleared at once and closed up at the frame's end, so a pass over the list may run while
// components leave: those removed are passed over, and those appended during the pass come after
// the part it looks at.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ashblade {

class Component;
class SceneObject;

class CallbackList {
 public:
  /// Enters a component at its place in the creation order (`order` grows with creation).
  void add(Component& component, SceneObject& object, std::uint64_t order) {
    Entry e{&component, &object, order};
    if (items_.empty() || items_.back().order < order) {
      items_.push_back(e);
      return;
    }
    items_.insert(std::upper_bound(items_.begin(), items_.end(), order, byOrder), e);
  }
  /// Clears the component's place (a destroyed component).
  void remove(const Component& component, std::uint64_t order) {
    auto it = std::lower_bound(items_.begin(), items_.end(), order,
                               [](const Entry& e, std::uint64_t o) { return e.order < o; });
    if (it != items_.end() && it->component == &component) drop(static_cast<std::size_t>(it - items_.begin()));
  }
  /// Clears place `i`; the list keeps its length until compact.
  void drop(std::size_t i) {
    items_[i].component = nullptr;
    holes_ = true;
  }
  void compact() {
    if (!holes_) return;
    std::erase_if(items_, [](const Entry& e) { return e.component == nullptr; });
    holes_ = false;
  }
  void clear() {
    items_.clear();
    holes_ = false;
  }
  std::size_t size() const { return items_.size(); }
  /// Null where a component left.
  Component* operator[](std::size_t i) const { return items_[i].component; }
  /// The object of the component at place `i` (kept when the place is cleared).
  SceneObject* object(std::size_t i) const { return items_[i].object; }

 private:
  struct Entry {
    Component* component;  // null where the component left
    SceneObject* object;
    std::uint64_t order;
  };
  static bool byOrder(std::uint64_t o, const Entry& e) { return o < e.order; }

  std::vector<Entry> items_;
  bool holes_ = false;
};

}  // namespace ashblade
