#pragma once
// Fat bounds that lead a body placed step after step by its transform.
//
// Box2D keeps each proxy in its broad-phase tree under fat bounds: the shape's bounds grown by a
// margin, and, for a body that moved under its velocity, stretched further ahead by a multiple of
// the step's displacement, so that a steadily moving body is put back into the tree (a removal,
// an insertion, rebalancing, and a search for new pairs) only every few steps. SetTransform passes
// no displacement: a body walked along by its transform (an enemy's Translate, the vision area
// that follows it) got no lead and was put back every other step or so.
//
// leadPlacedBody gives such a body the lead it would have had under velocity: called just before
// SetTransform, it moves the body's proxies to their bounds at `to` with the displacement from
// where the body is now. SetTransform then finds the shapes inside those bounds and, since the
// lead stays within the slack Box2D allows a resting proxy before shrinking its bounds, leaves
// them. A jump longer than that slack gets no lead (SetTransform places it as before).
//
// Fat bounds decide only which pairs Box2D looks at closely, never whether two shapes touch, so
// contacts begin and end at the same steps as before.

#include <box2d/box2d.h>

namespace ashblade {

/// The longest move, in metres along each axis, that gets a lead: past it Box2D would shrink the
/// lead again at SetTransform (its margin b2_aabbExtension, times the lead's own multiplier, is
/// the slack it keeps).
inline constexpr float kLongestLedMove = 0.9f * b2_aabbExtension;

/// Moves the proxies of `body` to their bounds at `to`, led by the move from the body's present
/// position, when that move is short (see above). A disabled body has no proxies and is left, and
/// so is every body while the world is stepping (locked), when SetTransform does nothing either.
void leadPlacedBody(b2World& world, b2Body& body, const b2Transform& to);

}  // namespace ashblade
