/*
 * Writers copy the current list, change the copy and publish it by compare-and-swap, while readers
 * work on whichever list they loaded.
 */
#include "player/dead_event.h"

namespace ashblade {

DeadEvent::Token DeadEvent::subscribe(Ref<Component> owner, Callback callback) {
  Token token = nextToken_.fetch_add(1);
  std::shared_ptr<const List> current = list_.load();
  for (;;) {
    auto next = std::make_shared<List>(*current);
    // Copied, not moved, since a failed swap needs both again.
    next->push_back({token, owner, callback});
    // A failed swap reloads current, so the retry builds on the other writer's list.
    if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return token;
  }
}

void DeadEvent::unsubscribe(Token token) {
  std::shared_ptr<const List> current = list_.load();
  for (;;) {
    auto next = std::make_shared<List>();
    for (const Entry& e : *current)
      if (e.token != token) next->push_back(e);
    if (next->size() == current->size()) return;  // not subscribed
    if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
  }
}

bool DeadEvent::hasSubscribers() const { return !list_.load()->empty(); }

std::size_t DeadEvent::size() const { return list_.load()->size(); }

void DeadEvent::raise() const {
  // If A unsubscribes B during the raise, B is still called, as the snapshot keeps its entry.
  std::shared_ptr<const List> snapshot = list_.load();
  for (const Entry& e : *snapshot) {
    if (!e.owner) continue;  // its component is gone
    e.callback();
  }
}

}  // namespace ashblade
