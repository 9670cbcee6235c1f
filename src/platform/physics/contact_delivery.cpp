#include "platform/physics/contact_delivery.h"

#include <bit>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {
const char* callbackName(ContactPhase phase, bool trigger) {
  switch (phase) {
    case ContactPhase::Enter: return trigger ? "onTriggerEnter" : "onCollisionEnter";
    case ContactPhase::Stay: return trigger ? "onTriggerStay" : "onCollisionStay";
    case ContactPhase::Exit: return trigger ? "onTriggerExit" : "onCollisionExit";
  }
  return "";
}

unsigned short unusedBit(ContactPhase phase, bool trigger) {
  switch (phase) {
    case ContactPhase::Enter: return trigger ? Component::kNoTriggerEnter : Component::kNoCollisionEnter;
    case ContactPhase::Stay: return trigger ? Component::kNoTriggerStay : Component::kNoCollisionStay;
    case ContactPhase::Exit: return trigger ? Component::kNoTriggerExit : Component::kNoCollisionExit;
  }
  return 0;
}

// The cache's mask of components known to leave the callback with this bit to the base version.
std::uint64_t& silentMask(ContactListenerCache& cache, unsigned short bit) {
  return cache.silent[static_cast<std::size_t>(std::countr_zero(bit) - std::countr_zero(unsigned{Component::kNoTriggerEnter}))];
}

constexpr std::size_t kMaskBits = 64;

// Whether some component of `object` may have its own version of the callback: components whose
// base version already ran once are known not to, and an object of only those is passed over.
bool mayReceive(const SceneObject& object, ContactListenerCache& cache, unsigned short bit) {
  std::uint64_t& silent = silentMask(cache, bit);
  const auto& components = object.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    const bool masked = i < kMaskBits;
    if (masked && (silent >> i & 1)) continue;
    if (!(components[i]->unusedCallbacks() & bit)) return true;
    if (masked) silent |= std::uint64_t{1} << i;
  }
  return false;
}

void call(Component& c, ContactPhase phase, bool trigger, Collider& other) {
  switch (phase) {
    case ContactPhase::Enter: trigger ? c.onTriggerEnter(other) : c.onCollisionEnter(other); break;
    case ContactPhase::Stay: trigger ? c.onTriggerStay(other) : c.onCollisionStay(other); break;
    case ContactPhase::Exit: trigger ? c.onTriggerExit(other) : c.onCollisionExit(other); break;
  }
}

// Calls the callback on every active, enabled component of `object`, in order and guarded, as
// Runtime::dispatch does, passing over the components known to leave it to the base version
// (calling those would do nothing). Stops when a callback destroyed the object; skips the call
// once a callback destroyed the far side's object for good.
void dispatchTo(Runtime& runtime, SceneObject& object, ContactListenerCache& cache, ContactPhase phase, bool trigger,
                const Ref<Collider>& otherRef, Collider& other) {
  const unsigned short bit = unusedBit(phase, trigger);
  std::uint64_t& silent = silentMask(cache, bit);
  const char* name = callbackName(phase, trigger);
  const Handle h = object.handle();
  const auto& components = object.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    const bool masked = i < kMaskBits;
    if (masked && (silent >> i & 1)) continue;
    if (resolveHandle(h) != &object) return;  // destroyed meanwhile
    Component* c = components[i].get();
    if (c->unusedCallbacks() & bit) {
      if (masked) silent |= std::uint64_t{1} << i;
      continue;
    }
    if (!c->isActiveAndEnabled()) continue;
    runtime.invoke(*c, name, [&] {
      if (otherRef) call(*c, phase, trigger, other);
    });
  }
}

}  // namespace

// Reads the physics components' delivery bookkeeping (it is their friend).
struct ContactDelivery {
  static void toObjects(Runtime& runtime, ContactPhase phase, bool trigger, Collider& self, Rigidbody2D* selfBody,
                        const Ref<Collider>& otherRef, Collider& other) {
    const unsigned short bit = unusedBit(phase, trigger);
    SceneObject& own = self.object();
    ContactListenerCache& ownCache = self.state_.listeners;
    if (hasContactListeners(own, ownCache) && mayReceive(own, ownCache, bit))
      dispatchTo(runtime, own, ownCache, phase, trigger, otherRef, other);
    if (!selfBody) return;
    SceneObject& bodyObject = selfBody->object();
    ContactListenerCache& bodyCache = selfBody->listeners_;
    if (&bodyObject != &own && hasContactListeners(bodyObject, bodyCache) && mayReceive(bodyObject, bodyCache, bit))
      dispatchTo(runtime, bodyObject, bodyCache, phase, trigger, otherRef, other);
  }

  /// A stay on one side: the collider's body as it is now, read from its record, so that a body
  /// on the collider's own object (the usual case) costs no look at the Rigidbody2D.
  static void stay(Runtime& runtime, bool trigger, Collider& self, const Ref<Collider>& otherRef, Collider& other) {
    const BodyRecord* r = self.state_.body;
    Rigidbody2D* elsewhere = r && r->rigidbody && r->object != &self.object() ? r->rigidbody : nullptr;
    toObjects(runtime, ContactPhase::Stay, trigger, self, elsewhere, otherRef, other);
  }

  /// From an address only (the collider may be gone): its first two lines hold what a stay reads
  /// first (object, enabled flags, body and listener cache).
  static void prefetchCollider(const void* c) {
    const char* p = static_cast<const char*>(c);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    __builtin_prefetch(p + 127);
  }
  static void prefetchObjects(const Collider& c) {
    const SceneObject& o = c.object();
    __builtin_prefetch(&o);
    __builtin_prefetch(&o.components());
    __builtin_prefetch(c.state_.body);
  }

  static bool nobodyHearsStays(Collider& c, bool trigger) {
    // The same tests toObjects makes before calling anything.
    const unsigned short bit = unusedBit(ContactPhase::Stay, trigger);
    SceneObject& own = c.object();
    if (hasContactListeners(own, c.state_.listeners) && mayReceive(own, c.state_.listeners, bit)) return false;
    Rigidbody2D* body = c.attachedRigidbody();
    return !(body && &body->object() != &own && hasContactListeners(body->object(), body->listeners_) &&
             mayReceive(body->object(), body->listeners_, bit));
  }
};

void deliverContact(Runtime& runtime, ContactPhase phase, bool trigger, Collider& self, Rigidbody2D* selfBody,
                    const Ref<Collider>& otherRef, Collider& other) {
  ContactDelivery::toObjects(runtime, phase, trigger, self, selfBody, otherRef, other);
}

bool nobodyHearsStays(Collider& c, bool trigger) { return ContactDelivery::nobodyHearsStays(c, trigger); }

void prefetchStays(const std::vector<StayingPair>& pairs, std::size_t i) {
  constexpr std::size_t kCollidersAhead = 8, kObjectsAhead = 4;
  if (i + kCollidersAhead < pairs.size()) {
    // Only a hint: prefetching never faults, whatever the address now holds.
    ContactDelivery::prefetchCollider(pairs[i + kCollidersAhead].hintA);
    ContactDelivery::prefetchCollider(pairs[i + kCollidersAhead].hintB);
  }
  if (i + kObjectsAhead < pairs.size()) {
    const StayingPair& p = pairs[i + kObjectsAhead];
    if (const Collider* a = p.a.get()) ContactDelivery::prefetchObjects(*a);
    if (const Collider* b = p.b.get()) ContactDelivery::prefetchObjects(*b);
  }
}

void deliverEvent(Runtime& runtime, const ContactEvent& e) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  if (!a || !b) return;
  ContactPhase phase = e.phase == ContactEvent::Phase::Enter ? ContactPhase::Enter : ContactPhase::Exit;
  deliverContact(runtime, phase, e.trigger, *a, e.aBody.get(), e.b, *b);
  if (e.b.get() && e.a.get()) deliverContact(runtime, phase, e.trigger, *b, e.bBody.get(), e.a, *a);
}

void deliverStay(Runtime& runtime, const StayingPair& p) {
  Collider* a = p.a.get();
  Collider* b = p.b.get();
  if (!a || !b) return;
  ContactDelivery::stay(runtime, p.trigger, *a, p.b, *b);
  if (p.b.get() && p.a.get()) ContactDelivery::stay(runtime, p.trigger, *b, p.a, *a);
}

}  // namespace ashblade
