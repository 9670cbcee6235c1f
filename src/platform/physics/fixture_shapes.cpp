/*
 * Places collider shapes in a body's frame, swaps new shapes into existing fixtures and sets a
 * body's total mass. A caller asks shapesFit first and calls reshape only on true, since reshape
 * checks neither count nor kind. applyMass reads the fixtures' densities, so it has to run after
 * the fixtures are in place.
 */
#include "platform/physics/fixture_shapes.h"

#include <algorithm>

namespace ashblade {

Affine2 objectToBody(const glm::mat4& objectWorld, const b2Body& body) {
  const b2Vec2& p = body.GetPosition();
  Affine2 bodyFrame = Affine2::fromPose({{p.x, p.y}, body.GetAngle()});
  // Read right to left: object to world, then world to body.
  return bodyFrame.inverse() * Affine2::fromMatrix(objectWorld);
}

namespace {
b2Shape::Type typeOf(const ColliderShape& s) {
  if (std::holds_alternative<b2PolygonShape>(s)) return b2Shape::e_polygon;
  if (std::holds_alternative<b2CircleShape>(s)) return b2Shape::e_circle;
  return b2Shape::e_edge;
}
}  // namespace

bool shapesFit(const std::vector<b2Fixture*>& fixtures, const ShapeList& shapes) {
  if (fixtures.size() != shapes.shapes.size()) return false;
  for (std::size_t i = 0; i < fixtures.size(); ++i) {
    const b2Shape* current = fixtures[i]->GetShape();
    if (current->GetType() != typeOf(shapes.shapes[i])) return false;
    if (const auto* poly = std::get_if<b2PolygonShape>(&shapes.shapes[i]))
      if (static_cast<const b2PolygonShape*>(current)->m_count != poly->m_count) return false;
  }
  return true;
}

void reshape(const std::vector<b2Fixture*>& fixtures, const ShapeList& shapes) {
  for (std::size_t i = 0; i < fixtures.size(); ++i) {
    b2Shape* current = fixtures[i]->GetShape();
    // The cast is valid only because shapesFit matched the kinds; assigning into the shape leaves
    // the fixture's own shape object where it is.
    std::visit([current](const auto& s) { *static_cast<std::decay_t<decltype(s)>*>(current) = s; }, shapes.shapes[i]);
  }
}

void applyMass(b2Body& body, float mass) {
  if (body.GetType() != b2_dynamicBody) return;
  // Box2D turns a mass of zero or less into 1 kg, hence the small floor.
  mass = std::max(mass, 1e-4f);
  body.ResetMassData();  // from fixture densities: 1 for solids, 0 for triggers
  b2MassData data;
  body.GetMassData(&data);
  bool hasSolid = false;
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) hasSolid |= f->GetDensity() > 0;
  if (hasSolid && data.mass > 0) {
    // Scale the inertia about the centre of mass, then move it back to the body origin.
    float c2 = b2Dot(data.center, data.center);
    float centralInertia = data.I - data.mass * c2;
    data.I = centralInertia * (mass / data.mass) + mass * c2;
    data.mass = mass;
  } else {
    data = b2MassData{};
    data.mass = mass;
  }
  body.SetMassData(&data);
}

}  // namespace ashblade
