#pragma once
// A drawing surface in memory: an SDL software renderer over an SDL_Surface. Needs no display and
// no video driver, so headless runs and tests can draw frames, read pixels back and save PNGs.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include <SDL.h>

#include "platform/render/sdl_handles.h"

namespace ashblade {

class OffscreenCanvas {
 public:
  /// Throws std::runtime_error when SDL cannot make the surface or the renderer.
  OffscreenCanvas(int width, int height);

  SDL_Renderer* renderer() const { return renderer_.get(); }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }

  /// RGBA of one pixel (top-left origin) after everything drawn so far.
  std::array<std::uint8_t, 4> pixel(int x, int y) const;
  /// Writes the surface as a PNG; false with `error` set when it cannot.
  bool savePng(const std::filesystem::path& file, std::string& error) const;

 private:
  SurfacePtr surface_;
  RendererPtr renderer_;
};

}  // namespace ashblade
