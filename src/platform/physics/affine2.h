#pragma once
// 2D affine maps and rigid poses on the x-y plane. Physics bodies live in this plane: an object's
// world matrix is projected onto it (z dropped), which keeps scale and mirroring (a 180-degree
// turn about y) as part of the map.

#include <glm/glm.hpp>

namespace ashblade {

/// A position and an angle (radians, counter-clockwise) in the x-y plane.
struct Pose2D {
  glm::vec2 position{0.0f};
  float angle = 0.0f;
};

/// p' = x * axisX + y * axisY + origin.
struct Affine2 {
  glm::vec2 axisX{1.0f, 0.0f};
  glm::vec2 axisY{0.0f, 1.0f};
  glm::vec2 origin{0.0f};

  glm::vec2 apply(glm::vec2 p) const { return p.x * axisX + p.y * axisY + origin; }
  glm::vec2 applyVector(glm::vec2 v) const { return v.x * axisX + v.y * axisY; }
  /// Negative for a mirroring map.
  float determinant() const { return axisX.x * axisY.y - axisY.x * axisX.y; }
  /// The inverse; a singular map (zero scale) inverts to the identity on its flat axis.
  Affine2 inverse() const;

  /// The x-y part of a 4x4 world matrix.
  static Affine2 fromMatrix(const glm::mat4& m);
  static Affine2 fromPose(const Pose2D& pose);
};

Affine2 operator*(const Affine2& a, const Affine2& b);

/// Equal within `tolerance`, scaled by the size of the entries (a geometry change too small to
/// matter to the simulation).
bool nearlyEqual(const Affine2& a, const Affine2& b, float tolerance = 1e-5f);

/// The rigid pose of an object's frame: its origin and the direction of its y axis (which a turn
/// about y leaves alone). When the y axis has zero length, the x axis gives the angle.
Pose2D poseFromMatrix(const glm::mat4& m);

}  // namespace ashblade
