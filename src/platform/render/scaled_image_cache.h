#pragma once
// Pre-scaled copies of images for software renderers. A software renderer blends an image drawn
// at its own size with a fast copy loop, but one drawn scaled (every tile, sprite and backdrop of
// a level, whose units are not whole multiples of their pixels) through a slow per-pixel path.
// This cache scales each (image, source rectangle, size on screen) once into a texture of its own,
// so that every later draw of it is an unscaled copy. Tint and alpha are applied at each draw, as
// before; only the scaling is shared.
//
// The cache holds at most `ScaledImageCacheDef::maxPixels` pixels; when a new copy would pass
// that, it starts again empty (the copies of the current screen are then made again).

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include <SDL.h>

#include "platform/render/sdl_handles.h"

namespace ashblade {

struct ScaledImageCacheDef {
  /// Largest total size of the copies, in pixels (4 bytes each). Default: 16 M pixels, 64 MiB.
  std::size_t maxPixels = 16u << 20;
};

class ScaledImageCache {
 public:
  ScaledImageCache(SDL_Renderer* renderer, ScaledImageCacheDef def = {});

  /// Whether copies help with this renderer: a software renderer drawing at a scale of 1.
  static bool worthwhile(SDL_Renderer* renderer);

  /// `source` (all of `texture` when nullptr) scaled to `width` x `height` pixels, or nullptr
  /// when the copy cannot be made (the caller then draws scaled as usual).
  SDL_Texture* get(SDL_Texture* texture, const SDL_Rect* source, int width, int height);

  std::size_t size() const { return entries_.size(); }

 private:
  struct Key {
    SDL_Texture* texture;
    int x, y, w, h;  // source rectangle; w = -1 for the whole texture
    int width, height;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  TexturePtr make(SDL_Texture* texture, const SDL_Rect* source, int width, int height);

  SDL_Renderer* renderer_;
  ScaledImageCacheDef def_;
  std::size_t pixels_ = 0;
  std::unordered_map<Key, TexturePtr, KeyHash> entries_;
};

}  // namespace ashblade
