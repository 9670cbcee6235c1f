#pragma once
// The components one frame-loop callback goes to, in creation order (a subsequence of the
// world's component list). Places of components that left are cleared at once and closed up at
// the frame's end, so a pass over the list may run while components come and go: those added
// during the pass are appended after the part it looks at, those removed are passed over.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ashblade {

class Component;

class CallbackList {
 public:
  void add(Component& component) { items_.push_back(&component); }
  /// Clears the component's place (a destroyed component).
  void remove(const Component& component) {
    auto it = std::find(items_.begin(), items_.end(), &component);
    if (it != items_.end()) drop(static_cast<std::size_t>(it - items_.begin()));
  }
  /// Clears place `i`; the list keeps its length until compact.
  void drop(std::size_t i) {
    items_[i] = nullptr;
    holes_ = true;
  }
  void compact() {
    if (!holes_) return;
    std::erase(items_, nullptr);
    holes_ = false;
  }
  void clear() {
    items_.clear();
    holes_ = false;
  }
  std::size_t size() const { return items_.size(); }
  /// Null where a component left.
  Component* operator[](std::size_t i) const { return items_[i]; }

 private:
  std::vector<Component*> items_;
  bool holes_ = false;
};

}  // namespace ashblade
