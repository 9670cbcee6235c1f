#include "platform/render/texture_cache.h"

#include <SDL_image.h>

#include "platform/core/log.h"

namespace ashblade {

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
  e.owned.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!e.owned) {
    log_.error("cannot make a texture of image " + path.string() + ": " + SDL_GetError() +
               "; drawing it as a magenta box");
    return e;
  }
  SDL_SetTextureBlendMode(e.owned.get(), SDL_BLENDMODE_BLEND);
  e.view = {e.owned.get(), surface->w, surface->h};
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
