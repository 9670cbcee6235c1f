#include "platform/physics/contact_delivery.h"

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

// Whether some component of `object` may have its own version of the callback: components whose
// base version already ran once are known not to, and an object of only those is passed over.
bool mayReceive(const SceneObject& object, unsigned short bit) {
  for (const auto& c : object.components())
    if (!(c->unusedCallbacks() & bit)) return true;
  return false;
}

void call(Component& c, ContactPhase phase, bool trigger, Collider& other) {
  switch (phase) {
    case ContactPhase::Enter: trigger ? c.onTriggerEnter(other) : c.onCollisionEnter(other); break;
    case ContactPhase::Stay: trigger ? c.onTriggerStay(other) : c.onCollisionStay(other); break;
    case ContactPhase::Exit: trigger ? c.onTriggerExit(other) : c.onCollisionExit(other); break;
  }
}
}  // namespace

void deliverContact(Runtime& runtime, ContactPhase phase, bool trigger, Collider& self, Rigidbody2D* selfBody,
                    Collider& other) {
  const char* name = callbackName(phase, trigger);
  Ref<Collider> otherRef(other);
  auto fn = [&](Component& c) {
    // A callback earlier in the list may have destroyed the far side's object for good.
    if (otherRef) call(c, phase, trigger, other);
  };
  const unsigned short bit = unusedBit(phase, trigger);
  SceneObject& own = self.object();
  if (hasContactListeners(own, self.state_.listeners) && mayReceive(own, bit)) runtime.dispatch(own, name, fn);
  if (selfBody && &selfBody->object() != &own && hasContactListeners(selfBody->object(), selfBody->listeners_) &&
      mayReceive(selfBody->object(), bit))
    runtime.dispatch(selfBody->object(), name, fn);
}

bool nobodyHearsStays(Collider& c, bool trigger) {
  // The same tests deliverContact makes before calling anything.
  const unsigned short bit = unusedBit(ContactPhase::Stay, trigger);
  SceneObject& own = c.object();
  if (hasContactListeners(own, c.state_.listeners) && mayReceive(own, bit)) return false;
  Rigidbody2D* body = c.attachedRigidbody();
  return !(body && &body->object() != &own && hasContactListeners(body->object(), body->listeners_) &&
           mayReceive(body->object(), bit));
}

void deliverEvent(Runtime& runtime, const ContactEvent& e) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  if (!a || !b) return;
  ContactPhase phase = e.phase == ContactEvent::Phase::Enter ? ContactPhase::Enter : ContactPhase::Exit;
  deliverContact(runtime, phase, e.trigger, *a, e.aBody.get(), *b);
  if (e.b.get() && e.a.get()) deliverContact(runtime, phase, e.trigger, *b, e.bBody.get(), *a);
}

void deliverStay(Runtime& runtime, const StayingPair& p) {
  Collider* a = p.a.get();
  Collider* b = p.b.get();
  if (!a || !b) return;
  deliverContact(runtime, ContactPhase::Stay, p.trigger, *a, a->attachedRigidbody(), *b);
  if (p.b.get() && p.a.get()) deliverContact(runtime, ContactPhase::Stay, p.trigger, *b, b->attachedRigidbody(), *a);
}

}  // namespace ashblade
