/*
 * Places an object in the world from local position, rotation and scale relative to its parent.
 * Matrices are computed when asked for and cached; invalidate marks them stale, down through the
 * children that hold a valid one. Position, rotation and scale getters climb the parents, and the
 * world setters convert into the parent's space before storing.
 */
#include "platform/scene/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/check.h"
#include "platform/scene/scene_object.h"

namespace ashblade {

namespace {
// Scaling the rotation's columns means a point is scaled, then turned, then moved: with scale 2, a
// quarter turn about z and position (5,0,0), the point (1,0,0) lands on (5,2,0).
glm::mat4 trs(const glm::vec3& p, const glm::quat& q, const glm::vec3& s) {
  glm::mat4 m = glm::mat4_cast(q);
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = glm::vec4(p, 1.0f);
  return m;
}

glm::mat4 safeInverse(const glm::mat4& m) {
  // A zero scale on an axis (the shop sets z scale 0) makes the matrix singular; fall back to
  // inverting the x-y part only, which is all a 2D game measures.
  float det = glm::determinant(m);
  if (det != 0.0f && std::isfinite(det)) return glm::inverse(m);
  glm::mat4 fixed = m;
  // A column of zero length is replaced by its unit axis, so the flattened axis no longer makes
  // the inverse divide by zero.
  if (glm::length(glm::vec3(fixed[2])) == 0.0f) fixed[2] = glm::vec4(0, 0, 1, 0);
  if (glm::length(glm::vec3(fixed[1])) == 0.0f) fixed[1] = glm::vec4(0, 1, 0, 0);
  if (glm::length(glm::vec3(fixed[0])) == 0.0f) fixed[0] = glm::vec4(1, 0, 0, 0);
  return glm::inverse(fixed);
}
}  // namespace

const glm::mat4& Transform::localToWorld() const {
  if (worldValid_) return world_;
  glm::mat4 local = trs(localPosition_, localRotation_, localScale_);
  if (SceneObject* p = owner_.parent()) {
    const Transform& parent = p->transform();
    world_ = parent.localToWorld() * local;
    // Records that a child now holds a matrix built on the parent's. Without this mark the
    // parent's invalidate would stop early and leave the child stale.
    parent.childrenValid_ = true;
  } else {
    world_ = local;
  }
  worldValid_ = true;
  inverseValid_ = false;
  return world_;
}

Transform::~Transform() {
  ASHBLADE_CHECK(watches_ == nullptr, "a transform goes while something still watches it");
}

// Links the caller's own Watch in at the front; nothing is allocated. It must not be linked
// already, because its single next pointer is overwritten, and it must be removed before either
// side goes.
void Transform::addWatch(Watch& watch) {
  watch.next = watches_;
  watches_ = &watch;
  watched_ = true;
}

void Transform::removeWatch(Watch& watch) {
  // Walking the address of each link lets the first watch be unlinked like the others. A watch
  // that is not in the list changes nothing.
  for (Watch** at = &watches_; *at; at = &(*at)->next) {
    if (*at != &watch) continue;
    *at = watch.next;
    watch.next = nullptr;
    watched_ = watches_ != nullptr;
    return;
  }
}

void Transform::invalidate() {
  worldValid_ = false;
  ++worldVersion_;
  ++changeCount_;
  // The next link is read after the callback returns, so a callback must leave its watch linked
  // for the remaining ones to be told.
  if (watched_)
    for (Watch* w = watches_; w; w = w->next) w->changed(*w);
  // No child has built on this matrix since the last change, so there is nothing below to mark.
  if (!childrenValid_) return;
  childrenValid_ = false;
  // The children lie elsewhere in memory (a moving health bar's sprites and text, say): their
  // flags are asked for together, so that one wait for memory serves them all.
  for (SceneObject* child : owner_.children()) __builtin_prefetch(&child->transform().worldValid_);
  for (SceneObject* child : owner_.children()) {
    Transform& t = child->transform();
    // A child that is already stale is skipped, so its version and change count do not grow again
    // until its matrix has been read.
    if (t.worldValid_) t.invalidate();
  }
}

const glm::mat4& Transform::worldToLocal() const {
  // This call must come before the test below, since rebuilding the world matrix clears
  // inverseValid_.
  const glm::mat4& world = localToWorld();
  if (!inverseValid_) {
    inverse_ = safeInverse(world);
    inverseValid_ = true;
  }
  return inverse_;
}

// Uses the parent's matrix on the local position, so this object's own matrix need not be built.
glm::vec3 Transform::position() const {
  if (SceneObject* p = owner_.parent()) {
    __builtin_prefetch(&localPosition_);  // read after the parent's matrix, wanted along with it
    return p->transform().transformPoint(localPosition_);
  }
  return localPosition_;
}

// Only hints to the processor which memory the coming change will need; no state changes.
void Transform::prefetchForChange() const {
  __builtin_prefetch(&watches_);  // next to the local values
  if (childrenValid_) __builtin_prefetch(&owner_.children());
}

void Transform::setPosition(const glm::vec3& world) {
  if (SceneObject* p = owner_.parent()) {
    prefetchForChange();
    assign(localPosition_, p->transform().inverseTransformPoint(world));
  } else {
    assign(localPosition_, world);
  }
}

glm::quat Transform::rotation() const {
  if (SceneObject* p = owner_.parent()) return glm::normalize(p->transform().rotation() * localRotation_);
  return localRotation_;
}

void Transform::setRotation(const glm::quat& world) {
  if (SceneObject* p = owner_.parent()) {
    prefetchForChange();
    assign(localRotation_, glm::normalize(glm::inverse(p->transform().rotation()) * world));
  } else {
    assign(localRotation_, world);
  }
}

// Multiplies scales axis by axis and ignores rotation: a parent of (2,1,1) and a child of (3,1,1)
// give (6,1,1).
glm::vec3 Transform::lossyScale() const {
  if (SceneObject* p = owner_.parent()) return p->transform().lossyScale() * localScale_;
  return localScale_;
}

glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::translate(const glm::vec3& delta, Space space) {
  // A Self delta is turned but not scaled, so its length stays in world units: after a quarter
  // turn about z, (1,0,0) moves the object by (0,1,0).
  glm::vec3 worldDelta = space == Space::Self ? rotation() * delta : delta;
  setPosition(position() + worldDelta);
}

void Transform::rotate(const glm::vec3& degrees, Space space) {
  glm::quat q = eulerDegrees(degrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the other branch multiplies on
    // the left, which turns about the world's.
    assign(localRotation_, glm::normalize(localRotation_ * q));
  } else {
    setRotation(glm::normalize(q * rotation()));
  }
}

glm::quat eulerDegrees(const glm::vec3& d) {
  glm::vec3 r = glm::radians(d);
  // z, then x, then y (each about the world axes): q = qy * qx * qz.
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 toEulerDegrees(const glm::quat& q) { return glm::degrees(glm::eulerAngles(q)); }

}  // namespace ashblade
