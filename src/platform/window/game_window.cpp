#include "platform/window/game_window.h"

#include <cstdlib>
#include <cstring>

namespace ashblade {

namespace {
// SDL falls back to video drivers that show nothing when it finds no display; a window there
// would play unseen until killed. They are used only when asked for by name (SDL_VIDEODRIVER).
bool showsNothing(const char* driver) {
  for (const char* d : {"offscreen", "dummy", "evdev"})
    if (driver && std::strcmp(driver, d) == 0) return true;
  return false;
}

bool driverRequested() {
  const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return hint && *hint;
}
}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(const GameWindowDef& def, const Screen& logical, std::string& error) {
#ifdef __linux__
  // Without these, SDL would probe every driver (and the Wayland library prints its own
  // complaint) before landing on one that shows nothing.
  if (!driverRequested() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    error = "cannot open a window (no display: DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
#endif
  std::unique_ptr<GameWindow> w(new GameWindow());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  w->sdlStarted_ = true;
  if (showsNothing(SDL_GetCurrentVideoDriver()) && !driverRequested()) {
    error = std::string("cannot open a window (no display; SDL found only its '") + SDL_GetCurrentVideoDriver() +
            "' driver)";
    return nullptr;
  }
  // Controllers are optional: without the subsystem the keyboard, mouse and touch still work.
  w->controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

  // Touches come as finger events only, and the mouse stays a mouse: SDL's copies of one as the
  // other would press things twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, def.vsync ? "1" : "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // smooth scaling of sprites and the letterboxed frame
  w->window_.reset(SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                                    def.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!w->window_) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_.get(), 320, 148);
  Uint32 flags = def.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_ACCELERATED | flags));
  if (!w->renderer_) w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!w->renderer_) {
    error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
    return nullptr;
  }
  w->vsync_ = def.vsync;
  SDL_RenderSetLogicalSize(w->renderer_.get(), logical.width, logical.height);
  return w;
}

GameWindow::~GameWindow() {
  renderer_.reset();
  window_.reset();
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GameWindow::clear() {
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
}

void GameWindow::present() { SDL_RenderPresent(renderer_.get()); }

void GameWindow::setVSync(bool on) {
  if (on == vsync_) return;
  vsync_ = on;
  SDL_RenderSetVSync(renderer_.get(), on ? 1 : 0);
}

int GameWindow::refreshRate() const {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

void GameWindow::setFullscreen(bool on, Log& log) {
  if (on == fullscreen_) return;
  fullscreen_ = on;
  if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log.warning(std::string("cannot switch fullscreen ") + (on ? "on" : "off") + ": " + SDL_GetError());
    return;
  }
  log.info(std::string("fullscreen ") + (on ? "on" : "off"));
}

}  // namespace ashblade
