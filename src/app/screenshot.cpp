/*
 * Draws the scene again into an offscreen canvas of the screen's size and saves that, so no window
 * is needed.
 */
#include "app/screenshot.h"

#include <stdexcept>

#include "platform/render/offscreen_canvas.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_painter.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

bool writeScreenshot(Runtime& runtime, const std::filesystem::path& file, std::string& error) {
  auto* render = runtime.system<RenderSystem>();
  if (!render) {
    error = "cannot write a screenshot: the engine has no renderer";
    return false;
  }
  try {
    OffscreenCanvas canvas(runtime.screen().width, runtime.screen().height);
    SdlPainter painter(canvas.renderer(), runtime.log(), SdlPainterDef{.contentDir = runtime.def().contentDir});
    render->draw(painter);
    return canvas.savePng(file, error);
  } catch (const std::runtime_error& e) {
    // A std::runtime_error from the canvas, the painter or the drawing becomes the error text, so
    // the caller can finish its other output first.
    error = e.what();
    return false;
  }
}

}  // namespace ashblade
