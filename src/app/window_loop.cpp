#include "app/window_loop.h"

#include "app/event_injection.h"
#include "platform/core/display.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_painter.h"
#include "platform/runtime/runtime.h"
#include "platform/window/device_input.h"
#include "platform/window/frame_pacer.h"
#include "platform/window/game_window.h"

namespace ashblade {

namespace {
// Attaches a painter to the renderer for the life of the loop.
class PainterAttachment {
 public:
  PainterAttachment(RenderSystem* render, Painter& painter) : render_(render) {
    if (render_) render_->setPainter(&painter);
  }
  ~PainterAttachment() {
    if (render_) render_->setPainter(nullptr);
  }
  PainterAttachment(const PainterAttachment&) = delete;
  PainterAttachment& operator=(const PainterAttachment&) = delete;

 private:
  RenderSystem* render_;
};
}  // namespace

void runInWindow(Runtime& runtime, GameWindow& window, const RunLimits& limits, const EventInjection* injected) {
  SdlPainter painter(window.renderer(), runtime.log(), SdlPainterDef{.contentDir = runtime.def().contentDir});
  PainterAttachment attached(runtime.system<RenderSystem>(), painter);
  DeviceInput devices(runtime);
  FramePacer pacer;
  runtime.setClock(std::make_unique<RealFrameClock>());

  for (long long played = 0; !runtime.quitRequested() && !limits.reached(played, runtime); ++played) {
    window.setFullscreen(runtime.classWide<DisplayRequest>().fullscreen, runtime.log());
    if (injected) injected->push(played + 1, window);
    bool close = false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (devices.handle(event) == DeviceInput::Result::Close) close = true;
    if (close) break;

    const Time& time = runtime.time();
    window.setVSync(time.vSyncCount() > 0);
    window.clear();
    runtime.frame();
    window.present();
    pacer.afterPresent({time.vSyncCount(), time.targetFrameRate(), window.refreshRate()});
  }
}

}  // namespace ashblade
