/*
 * Keeps a runtime-wide list of enabled cameras, picks the main one from it, and converts points
 * between world, screen and painter coordinates. The conversions build on viewRect and screenSize,
 * read afresh on each call, so they follow the camera's position and the screen's size. The
 * painter variants flip y around the bottom-left ones.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {
// Cameras that are active and enabled, kept by their own onEnable/onDisable so that finding the
// main camera does not walk the scene.
struct ActiveCameraList {
  std::vector<Ref<Camera>> cameras;
};
}  // namespace

void Camera::onEnable() {
  auto& list = runtime().classWide<ActiveCameraList>().cameras;
  // A repeated enable must not list the camera twice, and an existing entry keeps its place in the
  // order.
  if (std::find(list.begin(), list.end(), Ref<Camera>(this)) == list.end()) list.emplace_back(this);
}

void Camera::onDisable() {
  auto& list = runtime().classWide<ActiveCameraList>().cameras;
  // Empty references are swept out in the same pass.
  std::erase_if(list, [this](const Ref<Camera>& c) { return c.get() == this || c.empty(); });
}

std::vector<Camera*> Camera::activeCameras(Runtime& runtime) {
  std::vector<Camera*> out;
  // Being listed is not enough: a camera whose object is waiting to be destroyed is skipped here.
  for (const Ref<Camera>& ref : runtime.classWide<ActiveCameraList>().cameras)
    if (Camera* c = ref.get(); c && c->isActiveAndEnabled() && !c->object().destroyPending()) out.push_back(c);
  return out;
}

Ref<Camera> Camera::mainCamera(Runtime& runtime) {
  std::vector<Camera*> cameras = activeCameras(runtime);
  // Two passes, so isMain on a later camera beats the tag on an earlier one.
  for (Camera* c : cameras)
    if (c->isMain) return Ref<Camera>(c);
  for (Camera* c : cameras)
    if (c->object().compareTag("MainCamera")) return Ref<Camera>(c);
  return cameras.empty() ? Ref<Camera>() : Ref<Camera>(cameras.front());
}

glm::vec2 Camera::screenSize() const {
  const Screen& s = runtime().screen();
  // At least one pixel each way, so aspect and the conversions never divide by a zero screen size.
  return {static_cast<float>(std::max(s.width, 1)), static_cast<float>(std::max(s.height, 1))};
}

float Camera::aspect() const {
  glm::vec2 s = screenSize();
  return s.x / s.y;
}

// With orthographicSize 5 and a 720-pixel-high screen this is 720 / 10 = 72. It also holds
// horizontally, because the view width follows the aspect ratio.
float Camera::pixelsPerUnit() const { return screenSize().y / (2.0f * orthographicSize); }

WorldBox Camera::viewRect() const {
  glm::vec2 centre(transform().position());
  glm::vec2 half(orthographicSize * aspect(), orthographicSize);
  return {centre - half, centre + half};
}

glm::vec3 Camera::screenToWorld(const glm::vec3& screen) const {
  WorldBox view = viewRect();
  glm::vec2 size = screenSize();
  // For a 1280x720 screen, size 5 and a camera at the origin, pixel (640, 720) is halfway across
  // and at the top edge: world (0, 5).
  return {view.min.x + screen.x / size.x * view.width(), view.min.y + screen.y / size.y * view.height(),
          transform().position().z + screen.z};
}

glm::vec3 Camera::worldToScreen(const glm::vec3& world) const {
  WorldBox view = viewRect();
  glm::vec2 size = screenSize();
  return {(world.x - view.min.x) / view.width() * size.x, (world.y - view.min.y) / view.height() * size.y,
          world.z - transform().position().z};
}

glm::vec2 Camera::worldToPainter(const glm::vec2& world) const {
  glm::vec3 s = worldToScreen(glm::vec3(world, 0));
  return {s.x, screenSize().y - s.y};
}

glm::vec2 Camera::painterToWorld(const glm::vec2& painter) const {
  return glm::vec2(screenToWorld({painter.x, screenSize().y - painter.y, 0}));
}

CameraView Camera::view() const { return {viewRect(), transform().position().z, nearClip, farClipPlane}; }

}  // namespace ashblade
