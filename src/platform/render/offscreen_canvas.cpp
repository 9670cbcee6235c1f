#include "platform/render/offscreen_canvas.h"

#include <stdexcept>

#include <SDL_image.h>

namespace ashblade {

OffscreenCanvas::OffscreenCanvas(int width, int height) {
  // ARGB8888, the format of the software renderer's textures: blending between equal formats takes
  // SDL's fast copy loops, and other formats a per-pixel conversion that costs several times more.
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface_) throw std::runtime_error(std::string("cannot make an off-screen surface: ") + SDL_GetError());
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) throw std::runtime_error(std::string("cannot make an off-screen renderer: ") + SDL_GetError());
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
}

std::array<std::uint8_t, 4> OffscreenCanvas::pixel(int x, int y) const {
  SDL_RenderFlush(renderer_.get());
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
  std::array<std::uint8_t, 4> out{};
  SDL_GetRGBA(value, surface_->format, &out[0], &out[1], &out[2], &out[3]);
  return out;
}

bool OffscreenCanvas::savePng(const std::filesystem::path& file, std::string& error) const {
  SDL_RenderFlush(renderer_.get());
  if (IMG_SavePNG(surface_.get(), file.string().c_str()) != 0) {
    error = "cannot write the screenshot " + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace ashblade
