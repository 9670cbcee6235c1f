#pragma once
// The game's window: resizable, landscape, opened at the size of a phone held sideways. The game
// draws at the runtime's logical screen size and SDL scales that to the window, keeping its
// aspect ratio with black bars (letterboxing), so runtime.screen() and every screen coordinate
// the game sees stay the logical size however the window is resized. Mouse and touch events
// arrive already converted to logical coordinates.

#include <memory>
#include <string>

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/render/sdl_handles.h"

namespace ashblade {

struct GameWindowDef {
  std::string title = "Ashblade";
  /// Initial window size in pixels (about 19.5:9, a phone held sideways).
  int width = 1280;
  int height = 592;
  /// Ask for vsync from the start (Time::vSyncCount > 0).
  bool vsync = true;
};

class GameWindow {
 public:
  /// Opens the window drawing `logical` pixels; nullptr with `error` set when no window can be
  /// opened (no display).
  static std::unique_ptr<GameWindow> open(const GameWindowDef& def, const Screen& logical, std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }

  /// Clears the whole window, bars included, to black; call before drawing a frame.
  void clear();
  void present();
  /// Turns vsync on or off where the renderer can; the frame pacer covers the rest.
  void setVSync(bool on);
  /// Refresh rate of the window's display, Hz (60 when unknown).
  int refreshRate() const;
  /// Covers the whole display (at the desktop's resolution), or goes back to a window; the
  /// picture keeps its letterboxed logical size either way. Logs when the display refuses.
  void setFullscreen(bool on, Log& log);
  bool fullscreen() const { return fullscreen_; }

 private:
  GameWindow() = default;
  bool sdlStarted_ = false;
  bool controllersStarted_ = false;
  WindowPtr window_;
  RendererPtr renderer_;
  bool vsync_ = false;
  bool fullscreen_ = false;
};

}  // namespace ashblade
