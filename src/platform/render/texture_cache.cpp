#include "platform/render/texture_cache.h"

#include <SDL_image.h>

#include "platform/core/log.h"

namespace ashblade {

namespace {
// Whether every pixel of an ARGB8888 surface has full alpha.
bool isOpaque(SDL_Surface& surface) {
  if (SDL_LockSurface(&surface) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < surface.h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x)
      if ((row[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(&surface);
  return opaque;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path contentDir, Log& log)
    : renderer_(renderer), contentDir_(std::move(contentDir)), log_(log) {}

const Texture& TextureCache::get(const std::string& image) {
  auto it = entries_.find(image);
  if (it == entries_.end()) it = entries_.emplace(image, load(image)).first;
  return it->second.view;
}

TextureCache::Entry TextureCache::load(const std::string& image) {
  std::filesystem::path path = contentDir_ / image;
  Entry e;
  SurfacePtr surface(IMG_Load(path.string().c_str()));
  if (!surface) {
    log_.error("cannot load image " + path.string() + ": " + IMG_GetError() + "; drawing it as a magenta box");
    return e;
  }
  // One pixel format for every image, the one the off-screen canvas draws in, so that a software
  // renderer blends without converting each pixel.
  if (SurfacePtr argb{SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0)}) surface = std::move(argb);
  const bool opaque = surface->format->format == SDL_PIXELFORMAT_ARGB8888 && isOpaque(*surface);
  e.owned.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!e.owned) {
    log_.error("cannot make a texture of image " + path.string() + ": " + SDL_GetError() +
               "; drawing it as a magenta box");
    return e;
  }
  SDL_SetTextureBlendMode(e.owned.get(), SDL_BLENDMODE_BLEND);
  e.view = {e.owned.get(), surface->w, surface->h, opaque};
  return e;
}

SDL_Texture* TextureCache::white() {
  if (!white_) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    white_.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (white_) SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
  }
  return white_.get();
}

}  // namespace ashblade
