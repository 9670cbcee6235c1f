#include "app/window_loop.h"

#include <cstdio>

#include "app/event_injection.h"
#include "platform/core/display.h"
#include "platform/host/host.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_painter.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/state_dump.h"
#include "platform/ui/ui_system.h"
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

// What the window draws and reads for one runtime; made anew when a Quit restarts the game.
// Frames last as long as the display takes, unless the runtime keeps its fixed frame time.
struct Attached {
  Attached(Runtime& runtime, GameWindow& window, bool fixedFrameTime)
      : painter(window.renderer(), runtime.log(), SdlPainterDef{.contentDir = runtime.def().contentDir}),
        attachment(runtime.system<RenderSystem>(), painter),
        devices(runtime) {
    if (!fixedFrameTime) runtime.setClock(std::make_unique<RealFrameClock>());
  }
  SdlPainter painter;
  PainterAttachment attachment;
  DeviceInput devices;
};

class Play {
 public:
  explicit Play(WindowPlay play) : play_(std::move(play)) {
    attached_ = std::make_unique<Attached>(*play_.runtime, *play_.window, play_.fixedFrameTime);
    host::onPageEvent([this](host::PageEvent event) { pageEvent(event); });
    host::onStateRequest([this] { return state(); });
  }

  /// One frame; false when the play has ended.
  bool frame() {
    Runtime& runtime = *play_.runtime;
    if (runtime.quitRequested() && !host::quitEndsProcess()) return restart();
    if (runtime.quitRequested() || play_.limits.reached(played_, runtime)) return end();

    GameWindow& window = *play_.window;
    window.setFullscreen(runtime.classWide<DisplayRequest>().fullscreen, runtime.log());
    if (play_.injected) play_.injected->push(played_ + 1, window);
    bool close = false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (attached_->devices.handle(event) == DeviceInput::Result::Close) close = true;
    if (close) return end();

    const Time& time = runtime.time();
    window.setVSync(time.vSyncCount() > 0);
    window.clear();
    runtime.frame();
    window.present();
    // The browser paces its own frames.
    if (host::quitEndsProcess()) pacer_.afterPresent({time.vSyncCount(), time.targetFrameRate(), window.refreshRate()});
    ++played_;
    return true;
  }

 private:
  bool end() {
    host::onPageEvent({});
    host::onStateRequest({});
    if (play_.finished) play_.finished(*play_.runtime);
    return false;
  }

  // The old runtime has run its quit callbacks and saved; the new one starts at the title.
  bool restart() {
    attached_.reset();
    play_.runtime.reset();
    std::string error;
    play_.runtime = play_.restart ? play_.restart(error) : nullptr;
    if (!play_.runtime) {
      std::fprintf(stderr, "ashblade: cannot start again: %s\n", error.c_str());
      host::onPageEvent({});
      host::onStateRequest({});
      return false;
    }
    attached_ = std::make_unique<Attached>(*play_.runtime, *play_.window, false);
    played_ = 0;
    return true;
  }

  // A hidden page gets no frames: it is treated at once as the app going to the background (held
  // input released, the store written, the game paused). A closed page is the game being quit:
  // the quit callbacks keep what the level had (its coins) and the store is written; should the
  // browser bring the page back from its cache, the game starts again at its title.
  void pageEvent(host::PageEvent what) {
    if (!attached_) return;
    SDL_Event event{};
    event.type = what == host::PageEvent::Shown ? SDL_APP_DIDENTERFOREGROUND : SDL_APP_WILLENTERBACKGROUND;
    attached_->devices.handle(event);
    if (what == host::PageEvent::Closed && !play_.runtime->quitRequested()) {
      play_.runtime->quit();
      play_.runtime->shutdown();
    }
  }

  // The state dump (as --dump-state writes it), the logical screen size and where each shown
  // widget is on it.
  std::string state() const {
    Runtime& runtime = *play_.runtime;
    nlohmann::json out = dumpState(runtime);
    out["screen"] = {runtime.screen().width, runtime.screen().height};
    nlohmann::json widgets = nlohmann::json::array();
    if (const UiSystem* ui = runtime.system<UiSystem>())
      for (const auto& [object, r] : ui->shownRects()) widgets.push_back({{"path", object->path()}, {"rect", {r.x, r.y, r.w, r.h}}});
    out["widgets"] = std::move(widgets);
    return out.dump();
  }

  WindowPlay play_;
  std::unique_ptr<Attached> attached_;
  FramePacer pacer_;
  long long played_ = 0;
};
}  // namespace

void runInWindow(WindowPlay play) {
  // Owned by the loop: in the browser it outlives this call.
  auto owned = std::make_shared<Play>(std::move(play));
  host::runFrameLoop([owned] { return owned->frame(); });
}

}  // namespace ashblade
