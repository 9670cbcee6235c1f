/*
 * Converts 4x4 matrices and poses to 2D affine maps, and inverts, composes and compares those
 * maps. Lengths and determinants at or below kFlat count as zero, which avoids dividing by them.
 */
#include "platform/physics/affine2.h"

#include <algorithm>
#include <cmath>

namespace ashblade {

namespace {
constexpr float kFlat = 1e-12f;
}

Affine2 Affine2::inverse() const {
  float det = determinant();
  Affine2 lin;
  if (std::abs(det) > kFlat) {
    lin.axisX = glm::vec2(axisY.y, -axisX.y) / det;
    lin.axisY = glm::vec2(-axisY.x, axisX.x) / det;
  } else {
    // Flat map: invert the axes that still have length, leave the others as they are.
    auto inv = [](glm::vec2 a) {
      float l2 = glm::dot(a, a);
      return l2 > kFlat ? a / l2 : glm::vec2(0.0f);
    };
    // Each axis divided by its squared length becomes a row of the result. With axes (2, 0) and
    // (0, 0), the point (4, 0) goes back to (2, 0).
    glm::vec2 ix = inv(axisX), iy = inv(axisY);
    lin.axisX = {ix.x, iy.x};
    lin.axisY = {ix.y, iy.y};
  }
  // Needs both axes set first. Scale 2 with origin (4, 0) gives origin (-2, 0).
  lin.origin = -lin.applyVector(origin);
  return lin;
}

Affine2 Affine2::fromMatrix(const glm::mat4& m) {
  return Affine2{{m[0].x, m[0].y}, {m[1].x, m[1].y}, {m[3].x, m[3].y}};
}

Affine2 Affine2::fromPose(const Pose2D& pose) {
  float c = std::cos(pose.angle), s = std::sin(pose.angle);
  return Affine2{{c, s}, {-s, c}, pose.position};
}

// Applies b first, then a.
Affine2 operator*(const Affine2& a, const Affine2& b) {
  return Affine2{a.applyVector(b.axisX), a.applyVector(b.axisY), a.apply(b.origin)};
}

bool nearlyEqual(const Affine2& a, const Affine2& b, float tolerance) {
  auto close = [tolerance](glm::vec2 x, glm::vec2 y) {
    // Only the first argument sets the scale, and never below 1, so entries near zero are compared
    // absolutely.
    float scale = std::max({1.0f, std::abs(x.x), std::abs(x.y)});
    return std::abs(x.x - y.x) <= tolerance * scale && std::abs(x.y - y.y) <= tolerance * scale;
  };
  return close(a.axisX, b.axisX) && close(a.axisY, b.axisY) && close(a.origin, b.origin);
}

Pose2D poseFromMatrix(const glm::mat4& m) {
  Pose2D p;
  p.position = {m[3].x, m[3].y};
  glm::vec2 y{m[1].x, m[1].y};
  glm::vec2 x{m[0].x, m[0].y};
  // An unturned y axis (0, 1) gives 0 and (-1, 0) gives a quarter turn. With both axes flat the
  // angle stays 0.
  if (glm::dot(y, y) > kFlat) p.angle = std::atan2(-y.x, y.y);
  else if (glm::dot(x, x) > kFlat) p.angle = std::atan2(x.y, x.x);
  return p;
}

}  // namespace ashblade
