#pragma once
// Calls the contact callbacks of one side of a contact: on every active, enabled component of the
// collider's object and, when it is a different object, of its Rigidbody2D's object, in the order
// of their lists. `other` is the collider on the far side (`otherRef` refers to it). Callbacks run
// guarded, as Runtime::dispatch runs them: an error ends only that callback. Components known to
// leave the callback to the base version (which does nothing) are passed over without a look.

#include "platform/physics/contact_tracker.h"

namespace ashblade {

class Collider;
class Rigidbody2D;
class Runtime;

enum class ContactPhase { Enter, Stay, Exit };

void deliverContact(Runtime& runtime, ContactPhase phase, bool trigger, Collider& self, Rigidbody2D* selfBody,
                    const Ref<Collider>& otherRef, Collider& other);

/// Whether no component could hear a stay on this collider's side: none on its object or its
/// Rigidbody2D's object has its own version of onTriggerStay (trigger) or onCollisionStay, as far
/// as is known (a component counts as having one until its base version has run). Once true, it
/// stays true until a component is added: components never lose their own callbacks, and a
/// collider's body only changes with new fixtures, so new pairs.
bool nobodyHearsStays(Collider& collider, bool trigger);

/// Both sides of a queued enter or exit; nothing when either collider is gone.
void deliverEvent(Runtime& runtime, const ContactEvent& event);
/// Both sides of a pair that stays in contact.
void deliverStay(Runtime& runtime, const StayingPair& pair);
/// Asks the processor to start loading what delivering the stays of the pairs after `pairs[i]`
/// reads, for a walk over many pairs that would otherwise wait on memory at each: the colliders
/// some pairs ahead, then (once those are in) their objects and bodies a few pairs ahead.
/// Changes nothing.
void prefetchStays(const std::vector<StayingPair>& pairs, std::size_t i);

}  // namespace ashblade
