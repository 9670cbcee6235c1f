#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world-space views.
// Units: world units; rotation as a unit quaternion. A turn of 180 degrees about the y axis mirrors
// the object's x axis, which is how characters face the other side.

#include <cstdint>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ashblade {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  /// Something outside the scene told when this transform's world matrix goes stale: its own
  /// change, an ancestor's, a new parent (the moments worldVersion changes). The physics world
  /// keeps one per body, so that a step looks only at the bodies whose objects may have moved.
  /// `changed` runs inside the change, while it walks down the hierarchy: it may only take note
  /// (set a flag, append to a list). It must not read or change any transform, change parents,
  /// or add or remove watches. A watch is removed before either it or the transform goes.
  struct Watch {
    void (*changed)(Watch& self) = nullptr;
    Watch* next = nullptr;  // the transform's next watch; kept by the transform
  };

  explicit Transform(SceneObject& owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  /// Watches are told in the reverse order of their adding.
  void addWatch(Watch& watch);
  void removeWatch(Watch& watch);

  // Local (relative to the parent).
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  // Setting a value identical to the current one (bit for bit) changes nothing: the world
  // matrices below stay valid and worldVersion stays put.
  void setLocalPosition(const glm::vec3& p) { assign(localPosition_, p); }
  void setLocalRotation(const glm::quat& q) { assign(localRotation_, q); }
  void setLocalScale(const glm::vec3& s) { assign(localScale_, s); }

  // World.
  glm::vec3 position() const;
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void setRotation(const glm::quat& world);
  /// World scale, ignoring any shear from rotated non-uniform parents.
  glm::vec3 lossyScale() const;
  /// Kept until this transform or an ancestor changes.
  const glm::mat4& localToWorld() const;
  /// The inverse of localToWorld, kept as long as it.
  const glm::mat4& worldToLocal() const;

  /// The object's own axes in world space (unit length).
  glm::vec3 right() const;
  glm::vec3 up() const;

  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

  /// Moves by `delta`, measured along the object's own axes (Self) or the world axes.
  void translate(const glm::vec3& delta, Space space = Space::Self);
  /// Rotates by Euler angles in degrees, applied z, x, y as usual for 2D games.
  void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);

  SceneObject& owner() const { return owner_; }

  /// Changes whenever the world matrix may have changed (this transform, an ancestor's or the
  /// parent itself): equal numbers mean an unchanged world matrix since localToWorld was read.
  std::uint32_t worldVersion() const { return worldVersion_; }
  /// Counts changes to any transform (its setters, and world matrices made stale by a change
  /// above): an equal count means no transform anywhere changed in between.
  static std::uint64_t changeCount() { return changeCount_; }
  /// Called by SceneObject when the parent changes.
  void parentChanged() { invalidate(); }

 private:
  template <class V>
  void assign(V& field, const V& value) {
    if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
    field = value;
    changed();
  }
  void changed() {
    ++changeCount_;  // counted even when the world matrix is already stale (not read since)
    if (worldValid_) invalidate();
  }
  /// Marks this world matrix and those below it stale. A stale transform's descendants are all
  /// stale (computing a world matrix computes its ancestors' first), so the walk stops there, as
  /// it does where no child computed its matrix since the last change.
  void invalidate();
  /// Asks for what a change after a computation through the parent reads and writes here: the
  /// local values and watches, and the children when the change will visit them.
  void prefetchForChange() const;

  static inline std::uint64_t changeCount_ = 0;

  // Laid out for the per-frame readers: the flags and version first (next to the owner's
  // active flags), then the world matrix, the watches (told on the changes that write
  // the local values next to them) and the local values; the inverse, rarely asked for, last.
  SceneObject& owner_;
  mutable bool worldValid_ = false;
  mutable bool inverseValid_ = false;  // only while worldValid_
  /// Some child may hold a valid world matrix (set when one computes it): without, a change
  /// need not visit the children.
  mutable bool childrenValid_ = false;
  /// watches_ is not empty: a change of a transform that nothing watches (most) reads only this line.
  bool watched_ = false;
  std::uint32_t worldVersion_ = 0;
  // The world matrix, computed on demand and kept until this transform or an ancestor changes.
  mutable glm::mat4 world_{1.0f};
  Watch* watches_ = nullptr;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 inverse_{1.0f};
};

/// Rotation from Euler angles in degrees (x, then y, then z applied about the fixed axes: z first).
glm::quat eulerDegrees(const glm::vec3& degrees);
glm::vec3 toEulerDegrees(const glm::quat& q);

}  // namespace ashblade
