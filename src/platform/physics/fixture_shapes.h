#pragma once
// Building and reshaping the Box2D fixtures of a collider, and spreading a body's mass.

#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/affine2.h"
#include "platform/physics/collider_shape.h"

namespace ashblade {

/// Map from a collider object's x-y plane (its world matrix) into the frame of `body`.
Affine2 objectToBody(const glm::mat4& objectWorld, const b2Body& body);

/// Whether `shapes` can replace the current shapes of `fixtures` one for one: same kinds and, for
/// polygons, the same number of corners (Box2D keeps contacts across such a change).
bool shapesFit(const std::vector<b2Fixture*>& fixtures, const ShapeList& shapes);
/// Replaces the fixtures' shapes in place (requires shapesFit). The caller re-synchronises the
/// body with the broad phase afterwards.
void reshape(const std::vector<b2Fixture*>& fixtures, const ShapeList& shapes);

/// Gives a dynamic body exactly `mass` kilograms, spread like the density of its solid fixtures
/// (triggers weigh nothing); a body without solid fixtures gets the mass at its origin and does
/// not turn. Other body types are left alone.
void applyMass(b2Body& body, float mass);

}  // namespace ashblade
