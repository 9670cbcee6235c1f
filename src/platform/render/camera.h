#pragma once
// An orthographic 2D camera. It looks along world +z and is never rotated: its object's world
// position is the centre of the view, and `orthographicSize` is half the view height in world
// units; the view width follows the screen's aspect ratio (runtime.screen()).
//
// Screen points given to and returned by screenToWorld / worldToScreen are in pixels with the
// origin at the BOTTOM-LEFT of the screen and y growing upwards (x in [0, width], y in
// [0, height]); their z is the distance in front of the camera along +z. A whole pixel column c
// in [0, width) maps to the world x of that column's left edge. The Painter and pointer events
// use the top-left origin instead; worldToPainter / painterToWorld convert for them.
//
// A sprite is seen by a camera when its bounds overlap the view and its distance in front of
// the camera (sprite z - camera z) lies within [nearClip, farClipPlane]; place 2D cameras at a
// negative z (e.g. -10) in front of sprites at z = 0.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/color.h"
#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/render/world_box.h"
#include "platform/scene/component.h"

namespace ashblade {

class Runtime;

/// What one camera sees, as of when it was taken (for checking many sprites against it).
struct CameraView {
  WorldBox rect;
  float z = 0;
  float nearClip = 0;
  float farClip = 0;
  /// Whether something with `bounds` at world depth `z` is inside this view.
  bool sees(const WorldBox& bounds, float atZ) const {
    float distance = atZ - z;
    return distance >= nearClip && distance <= farClip && rect.overlaps(bounds);
  }
};

class Camera : public Component {
 public:
  /// Half the view height in world units.
  float orthographicSize = 5;
  /// What the screen is cleared to before the world is drawn through this camera.
  Color backgroundColor{0.11f, 0.13f, 0.18f, 1};
  /// Nearest and farthest distance in front of the camera that it sees, world units.
  float nearClip = 0.3f;
  float farClipPlane = 1000;
  /// Order among cameras (kept for game code; the world is drawn through the main camera).
  float depth = 0;
  /// Marks the main camera explicitly; otherwise the first active camera tagged "MainCamera",
  /// else the first active camera, is the main one.
  bool isMain = false;

  /// The main camera of the runtime (see isMain), or empty when no camera is active.
  static Ref<Camera> mainCamera(Runtime& runtime);
  /// Active and enabled cameras, in the order they became so (scene order for a loaded scene).
  static std::vector<Camera*> activeCameras(Runtime& runtime);

  /// Screen pixel (bottom-left origin) and distance in front of the camera -> world point.
  glm::vec3 screenToWorld(const glm::vec3& screen) const;
  /// World point -> screen pixel (bottom-left origin) and distance in front of the camera.
  glm::vec3 worldToScreen(const glm::vec3& world) const;
  /// World point -> Painter pixel (top-left origin, y down).
  glm::vec2 worldToPainter(const glm::vec2& world) const;
  /// Painter pixel (top-left origin, y down), e.g. a pointer position -> world point at z = 0.
  glm::vec2 painterToWorld(const glm::vec2& painter) const;
  /// The world rectangle this camera sees.
  WorldBox viewRect() const;
  /// Screen pixels per world unit.
  float pixelsPerUnit() const;
  /// View width / height, from the runtime's screen size.
  float aspect() const;
  /// Whether something with `bounds` at world depth `z` is inside this camera's view.
  bool sees(const WorldBox& bounds, float z) const { return view().sees(bounds, z); }
  /// The camera's view as it is now.
  CameraView view() const;

  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<Camera>& t);

 private:
  glm::vec2 screenSize() const;
};

}  // namespace ashblade
