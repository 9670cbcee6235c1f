#pragma once
// Calls the contact callbacks of one side of a contact: on every active, enabled component of the
// collider's object and, when it is a different object, of its Rigidbody2D's object. `other` is
// the collider on the far side. Callbacks run guarded (Runtime::dispatch): an error ends only that
// callback.

#include "platform/physics/contact_tracker.h"

namespace ashblade {

class Collider;
class Rigidbody2D;
class Runtime;

enum class ContactPhase { Enter, Stay, Exit };

void deliverContact(Runtime& runtime, ContactPhase phase, bool trigger, Collider& self, Rigidbody2D* selfBody,
                    Collider& other);

/// Whether any component could hear the callbacks of this collider's side: on its object or its
/// Rigidbody2D's object (see hasContactListeners).
bool hasContactReceivers(Collider& collider);

/// Both sides of a queued enter or exit; nothing when either collider is gone.
void deliverEvent(Runtime& runtime, const ContactEvent& event);
/// Both sides of a pair that stays in contact.
void deliverStay(Runtime& runtime, const StayingPair& pair);

}  // namespace ashblade
