#include "platform/render/scaled_image_cache.h"

#include <functional>

namespace ashblade {

ScaledImageCache::ScaledImageCache(SDL_Renderer* renderer, ScaledImageCacheDef def) : renderer_(renderer), def_(def) {}

bool ScaledImageCache::worthwhile(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (!(info.flags & SDL_RENDERER_SOFTWARE) || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return false;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer, &sx, &sy);
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(renderer, &lw, &lh);
  return sx == 1 && sy == 1 && lw == 0 && lh == 0;
}

std::size_t ScaledImageCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<const void*>()(k.texture);
  for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

SDL_Texture* ScaledImageCache::get(SDL_Texture* texture, const SDL_Rect* source, int width, int height) {
  if (!texture || width <= 0 || height <= 0) return nullptr;
  Key key{texture, 0, 0, -1, -1, width, height};
  if (source) key = {texture, source->x, source->y, source->w, source->h, width, height};
  if (auto it = entries_.find(key); it != entries_.end()) return it->second.get();

  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (pixels > def_.maxPixels) return nullptr;
  if (pixels_ + pixels > def_.maxPixels) {
    entries_.clear();
    pixels_ = 0;
  }
  TexturePtr copy = make(texture, source, width, height);
  if (!copy) return nullptr;
  pixels_ += pixels;
  return entries_.emplace(key, std::move(copy)).first->second.get();
}

TexturePtr ScaledImageCache::make(SDL_Texture* texture, const SDL_Rect* source, int width, int height) {
  TexturePtr copy(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
  if (!copy) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, copy.get()) != 0) return nullptr;

  // The source's own pixels, alpha included, untinted: the tint is applied when the copy is drawn.
  Uint8 r, g, b, a;
  SDL_BlendMode mode;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_GetTextureBlendMode(texture, &mode);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  const SDL_Rect whole{0, 0, width, height};
  const bool copied = SDL_RenderCopy(renderer_, texture, source, &whole) == 0;
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  SDL_SetTextureBlendMode(texture, mode);

  SDL_SetRenderTarget(renderer_, previous);
  if (!copied) return nullptr;
  SDL_SetTextureBlendMode(copy.get(), mode);
  return copy;
}

}  // namespace ashblade
