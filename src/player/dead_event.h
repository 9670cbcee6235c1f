#pragma once
// The hero's death notification: a multicast list of subscribers without arguments. Raising it
// calls every subscriber once, in the order of subscription, before the raise returns.
//
// Subscribing and unsubscribing replace the whole list with an atomic compare-and-swap, so a
// raise always sees a complete list, even one that a subscriber changes while it runs. Each
// subscriber names the component that owns it; once that component is destroyed its entry is
// skipped (an enemy that never unsubscribes is safe to notify after it is gone).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/atomic_shared_ptr.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace ashblade {

class DeadEvent {
 public:
  using Callback = std::function<void()>;
  using Token = std::uint64_t;

  DeadEvent() : list_(std::make_shared<const List>()) {}
  DeadEvent(const DeadEvent&) = delete;
  DeadEvent& operator=(const DeadEvent&) = delete;

  /// Adds a subscriber; it is skipped once `owner` is destroyed. Returns a token for unsubscribe.
  Token subscribe(Ref<Component> owner, Callback callback);
  void unsubscribe(Token token);
  /// Whether any subscriber is listed (destroyed owners included until they unsubscribe).
  bool hasSubscribers() const;
  std::size_t size() const;
  /// Calls every listed subscriber whose owner still exists, in order.
  void raise() const;

 private:
  struct Entry {
    Token token;
    Ref<Component> owner;
    Callback callback;
  };
  using List = std::vector<Entry>;
  AtomicSharedPtr<const List> list_;
  std::atomic<Token> nextToken_{1};
};

}  // namespace ashblade
