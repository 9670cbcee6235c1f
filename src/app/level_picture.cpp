/*
 * Renders the whole level into an image in memory, together with the numbers that map world points
 * onto it. take measures the solid colliders, chooses a scale, points the main camera at the level
 * and draws the world into an offscreen canvas. It borrows the live camera and screen for this, so
 * both have to be restored before it returns. A failure leaves pixels empty and sets the error.
 */
#include "app/level_picture.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <box2d/box2d.h>

#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/offscreen_canvas.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_painter.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {
constexpr float kMaxWidth = 2400, kMaxHeight = 1200, kMargin = 2;

/// World bounds of every solid collider (triggers such as fall zones reach far beyond the level).
bool solidBounds(Runtime& runtime, glm::vec2& lo, glm::vec2& hi) {
  // The bounds start inside out, so the first box found replaces both corners.
  lo = glm::vec2(std::numeric_limits<float>::max());
  hi = -lo;
  bool any = false;
  runtime.visitActive([&](SceneObject& o) {
    for (const auto& c : o.components()) {
      const auto* collider = dynamic_cast<const Collider*>(c.get());
      if (!collider) continue;
      for (const b2Fixture* f : collider->fixtures()) {
        if (f->IsSensor()) continue;
        // A chain shape has one child per edge, and ComputeAABB covers a single child, so all of
        // them are visited.
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
          b2AABB box;
          f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
          lo = glm::min(lo, glm::vec2(box.lowerBound.x, box.lowerBound.y));
          hi = glm::max(hi, glm::vec2(box.upperBound.x, box.upperBound.y));
          any = true;
        }
      }
    }
    return true;
  });
  return any;
}
}  // namespace

LevelPicture LevelPicture::take(Runtime& runtime, std::string& error) {
  LevelPicture out;
  Ref<Camera> camera = Camera::mainCamera(runtime);
  auto* render = runtime.system<RenderSystem>();
  glm::vec2 lo, hi;
  if (!camera || !render || !solidBounds(runtime, lo, hi)) {
    error = "no camera, renderer or solid collider to take a picture of the level with";
    return out;
  }
  // The margin on both sides also keeps the size at 4 units or more, so the divisions below cannot
  // meet a zero, even for one flat edge.
  lo -= glm::vec2(kMargin);
  hi += glm::vec2(kMargin);
  const glm::vec2 size = hi - lo;
  // The tighter limit sets one scale for both axes. A padded level of 104 by 24 units allows 2400
  // / 104 = 23.1 or 1200 / 24 = 50 pixels per unit; 23.1 is used, and the picture becomes about
  // 2400 by 553.
  out.pixelsPerUnit = std::min(kMaxWidth / size.x, kMaxHeight / size.y);
  out.topLeft = {lo.x, hi.y};

  // The camera and the screen are moved for the picture only, and put back before anything runs.
  Screen& screen = runtime.screen();
  const Screen savedScreen = screen;
  Transform& view = camera->transform();
  const glm::vec3 savedPosition = view.position();
  const float savedSize = camera->orthographicSize;
  screen.width = std::max(1, static_cast<int>(size.x * out.pixelsPerUnit));
  screen.height = std::max(1, static_cast<int>(size.y * out.pixelsPerUnit));
  view.setPosition({(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, savedPosition.z});
  camera->orthographicSize = size.y * 0.5f;
  try {
    OffscreenCanvas canvas(screen.width, screen.height);
    SdlPainter painter(canvas.renderer(), runtime.log(), SdlPainterDef{.contentDir = runtime.def().contentDir});
    render->drawWorld(painter);
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_RGBA32);
    // The pixels are copied to a surface in main memory, which outlives the canvas and can be
    // uploaded to another renderer. The shared pointer frees it with the last copy of the picture.
    if (copy && SDL_RenderReadPixels(canvas.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels, copy->pitch) == 0)
      out.pixels = std::shared_ptr<SDL_Surface>(copy, SDL_FreeSurface);
    else if (copy)
      SDL_FreeSurface(copy);
    if (!out.pixels) error = std::string("cannot read the level picture back: ") + SDL_GetError();
  } catch (const std::runtime_error& e) {
    error = e.what();
  }
  // Reached after success and after a caught error alike; a return from inside the try block would
  // leave the game running with the picture's view.
  screen = savedScreen;
  view.setPosition(savedPosition);
  camera->orthographicSize = savedSize;
  return out;
}

}  // namespace ashblade
