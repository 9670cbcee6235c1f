#pragma once
// Helpers for physics tests: objects with bodies and colliders built in code, and a component
// that records every contact callback with the physics step it came at.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade::testing {

inline PhysicsWorld& physics(Runtime& rt) { return *rt.system<PhysicsWorld>(); }

/// One callback: "TriggerEnter", "CollisionStay", ... with the other collider's object name.
struct ContactRecord {
  std::string callback;
  std::string other;
  std::uint64_t step;
  friend bool operator==(const ContactRecord&, const ContactRecord&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const ContactRecord& r) {
  return os << r.callback << "(" << r.other << ")@" << r.step;
}

class ContactLog : public Component {
 public:
  std::vector<ContactRecord> records;

  void onTriggerEnter(Collider& o) override { add("TriggerEnter", o); }
  void onTriggerStay(Collider& o) override { add("TriggerStay", o); }
  void onTriggerExit(Collider& o) override { add("TriggerExit", o); }
  void onCollisionEnter(Collider& o) override { add("CollisionEnter", o); }
  void onCollisionStay(Collider& o) override { add("CollisionStay", o); }
  void onCollisionExit(Collider& o) override { add("CollisionExit", o); }

  std::size_t count(const std::string& callback) const {
    std::size_t n = 0;
    for (const auto& r : records) n += r.callback == callback;
    return n;
  }
  /// Records without stays: the enters and exits in order.
  std::vector<ContactRecord> changes() const {
    std::vector<ContactRecord> out;
    for (const auto& r : records)
      if (r.callback.find("Stay") == std::string::npos) out.push_back(r);
    return out;
  }

 private:
  void add(const char* callback, Collider& other) {
    records.push_back({callback, other.object().name(), runtime().system<PhysicsWorld>()->stepCount()});
  }
};

/// An object at `position` with a box collider (and a body when `type` is given).
struct Box {
  SceneObject* object;
  BoxCollider2D* collider;
  Rigidbody2D* body;
};

inline Box makeBox(Runtime& rt, const std::string& name, glm::vec2 position, glm::vec2 size, bool trigger,
                   std::optional<BodyType> type = std::nullopt, SceneObject* parent = nullptr) {
  SceneObject& o = rt.createObject(name, parent);
  o.transform().setPosition({position, 0});
  Rigidbody2D* rb = nullptr;
  if (type) {
    rb = &o.addComponent<Rigidbody2D>();
    rb->setBodyType(*type);
  }
  auto& box = o.addComponent<BoxCollider2D>();
  box.size = size;
  box.isTrigger = trigger;
  return {&o, &box, rb};
}

/// World-space corners of a box collider's (first) shape, as the simulation has it.
inline std::vector<glm::vec2> worldCorners(const Collider& c) {
  const b2Fixture* f = c.fixtures().at(0);
  const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
  std::vector<glm::vec2> out;
  for (int i = 0; i < poly->m_count; ++i) {
    b2Vec2 p = b2Mul(f->GetBody()->GetTransform(), poly->m_vertices[i]);
    out.emplace_back(p.x, p.y);
  }
  return out;
}

/// Centre and extent of a box collider's shape in the world.
inline glm::vec2 worldCentre(const Collider& c) {
  glm::vec2 sum(0);
  for (glm::vec2 p : worldCorners(c)) sum += p;
  return sum / static_cast<float>(worldCorners(c).size());
}
inline glm::vec2 worldSize(const Collider& c) {
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (glm::vec2 p : worldCorners(c)) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return hi - lo;
}

/// A runtime with the engine (physics included) and no game types.
inline std::unique_ptr<Runtime> physicsRuntime(glm::vec2 gravity = {0, -9.81f}) {
  auto rt = makeRuntime({.installGame = false});
  physics(*rt).setGravity(gravity);
  return rt;
}

}  // namespace ashblade::testing
