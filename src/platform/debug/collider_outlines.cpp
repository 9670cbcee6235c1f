/*
 * Walks the active objects, picks out their enabled colliders and traces each Box2D fixture as
 * line segments. Shape points go from body space to world space, then through the camera to
 * painter pixels, and strokeLine draws between them. The colour is chosen per fixture from its
 * sensor flag and the type of its body.
 */
#include "platform/debug/collider_outlines.h"

#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/color.h"
#include "platform/debug/painter_lines.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

namespace outline_colors {
Color solid() { return {0.2f, 1, 0.3f, 1}; }
Color trigger() { return {1, 0.9f, 0.1f, 1}; }
Color sensor() { return {1, 0.25f, 1, 1}; }
}  // namespace outline_colors

namespace {
// Joins consecutive points and, when closed, the last to the first: four polygon corners give
// three lines plus one closing line. Two points are never closed, as that would draw the same line
// twice.
void polyline(Painter& painter, const Camera& camera, const std::vector<b2Vec2>& world, bool closed, const Color& color) {
  if (world.empty()) return;
  auto screen = [&](const b2Vec2& p) { return camera.worldToPainter(glm::vec2(p.x, p.y)); };
  // Written as i + 1 < size() because size() - 1 would wrap around for an empty vector.
  for (std::size_t i = 0; i + 1 < world.size(); ++i) strokeLine(painter, screen(world[i]), screen(world[i + 1]), color);
  if (closed && world.size() > 2) strokeLine(painter, screen(world.back()), screen(world.front()), color);
}

// Collects the fixture's points in world space, so the body's position and rotation are already
// applied. Shape types without a case draw nothing.
void outlineFixture(Painter& painter, const Camera& camera, const b2Fixture& fixture, const Color& color) {
  const b2Body& body = *fixture.GetBody();
  const b2Shape* shape = fixture.GetShape();
  std::vector<b2Vec2> points;
  switch (shape->GetType()) {
    case b2Shape::e_polygon: {
      const auto* poly = static_cast<const b2PolygonShape*>(shape);
      for (int i = 0; i < poly->m_count; ++i) points.push_back(body.GetWorldPoint(poly->m_vertices[i]));
      polyline(painter, camera, points, true, color);
      break;
    }
    case b2Shape::e_circle: {
      const auto* circle = static_cast<const b2CircleShape*>(shape);
      // Only the centre needs the body transform; rotating a circle about its centre leaves its
      // outline unchanged.
      const b2Vec2 c = body.GetWorldPoint(circle->m_p);
      constexpr int kSegments = 24;
      for (int i = 0; i < kSegments; ++i) {
        // Each of the 24 steps turns 15 degrees. The angle stops at 345, and the closing line
        // covers the last step back to the start.
        const float a = 6.2831853f * static_cast<float>(i) / kSegments;
        points.push_back({c.x + circle->m_radius * std::cos(a), c.y + circle->m_radius * std::sin(a)});
      }
      polyline(painter, camera, points, true, color);
      break;
    }
    case b2Shape::e_edge: {
      const auto* edge = static_cast<const b2EdgeShape*>(shape);
      polyline(painter, camera, {body.GetWorldPoint(edge->m_vertex1), body.GetWorldPoint(edge->m_vertex2)}, false, color);
      break;
    }
    case b2Shape::e_chain: {
      const auto* chain = static_cast<const b2ChainShape*>(shape);
      // A chain is drawn open. A Box2D loop repeats its first vertex at the end, so it still comes
      // out closed.
      for (int i = 0; i < chain->m_count; ++i) points.push_back(body.GetWorldPoint(chain->m_vertices[i]));
      polyline(painter, camera, points, false, color);
      break;
    }
    default:
      break;
  }
}
}  // namespace

void drawColliderOutlines(Runtime& runtime, const Camera& camera, Painter& painter) {
  runtime.visitActive([&](SceneObject& o) {
    for (const auto& c : o.components()) {
      const auto* collider = dynamic_cast<const Collider*>(c.get());
      if (!collider || !collider->enabled()) continue;
      for (const b2Fixture* f : collider->fixtures()) {
        // The body type matters only for sensor fixtures: one on a kinematic body is magenta, one
        // on a static or dynamic body yellow. A solid fixture stays green even on a kinematic
        // body.
        const bool sensor = f->IsSensor() && f->GetBody()->GetType() == b2_kinematicBody;
        const Color color = !f->IsSensor() ? outline_colors::solid() : sensor ? outline_colors::sensor() : outline_colors::trigger();
        outlineFixture(painter, camera, *f, color);
      }
    }
    return true;
  });
}

}  // namespace ashblade
