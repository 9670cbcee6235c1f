#pragma once
// Prepared copies of images for software renderers. A software renderer blends an image drawn at
// its own size, untinted, with a fast copy loop, but one drawn scaled (every tile, sprite and
// backdrop of a level, whose units are not whole multiples of their pixels) or tinted (the UI's
// half-transparent buttons) through a slow per-pixel path. This cache makes each (image, source
// rectangle, size on screen, tint, veil) once into a texture of its own: scaled, with the tint
// multiplied into its pixels as the renderer would at each draw, and the veil (see veil.h) blended
// over its colours. Every later draw of it is an untinted copy, band by band (row_bands.h).
//
// The copies take at most `ScaledImageCacheDef::maxBytes`; when a new copy would pass that, the
// copies used longest ago are dropped first (those of the current screen stay). A copy no frame
// has drawn for `ScaledImageCacheDef::idleFrames` frames is dropped too (those of a scene left
// behind, of an animation not played for a while), so that memory follows what is on screen.

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/core/color.h"
#include "platform/render/packed_rows.h"
#include "platform/render/row_bands.h"
#include "platform/render/sdl_handles.h"

namespace ashblade {

struct ScaledImageCacheDef {
  /// Largest total size of the copies, in bytes (4 per pixel). Default: 40 MiB, the copies of a
  /// few screens of backdrops, tiles and sprites.
  std::size_t maxBytes = 40u << 20;
  /// Frames (endFrame calls) a copy may go undrawn before it is dropped; 0 keeps copies until
  /// maxBytes needs room. Default: 5 s at 60 frames a second.
  int idleFrames = 300;
};

/// A prepared copy: drawn untinted, its bands blended or copied as they say. The texture holds
/// only `rows` rows from row `top` and `cols` columns from column `left` of the `width` x `height`
/// image: those around them are clear (a sprite's cell around its figure).
struct ImageCopy {
  TexturePtr texture;
  int width = 0, height = 0;
  int top = 0, rows = 0;
  int left = 0, cols = 0;
  std::vector<RowBand> bands;  // the rows that are not clear, counted from `top`

  std::size_t bytes() const { return static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows) * 4; }
};

class ScaledImageCache {
 public:
  ScaledImageCache(SDL_Renderer* renderer, ScaledImageCacheDef def = {});

  /// Whether copies help with this renderer: a software renderer drawing at a scale of 1.
  static bool worthwhile(SDL_Renderer* renderer);

  /// `source` (all of `texture` when nullptr) scaled to `width` x `height` pixels, tinted by `tint`
  /// and veiled by `veil` (clear: none), or nullptr when the copy cannot be made (the caller then
  /// draws the image itself). With `packed`, `texture` holds only those runs of the image's rows
  /// (packed_rows.h) and `source`, which must then be given and lie within the image, is in the
  /// image's own rows.
  const ImageCopy* get(SDL_Texture* texture, const SDL_Rect* source, int width, int height, const Color& tint,
                       const Color& veil, const PackedRows* packed = nullptr);

  /// Ends a frame of draws: drops the copies not drawn for `idleFrames` frames.
  void endFrame();

  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  struct Key {
    SDL_Texture* texture;
    int x, y, w, h;  // source rectangle; w = -1 for the whole texture
    int width, height;
    std::uint32_t tint, veil;  // RGBA, 8 bits each
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    ImageCopy copy;
    std::list<Key>::iterator used;  // its place in `recent_`
    std::uint64_t frame = 0;        // the frame that drew it last
  };
  void dropOldest();
  bool make(ImageCopy& out, SDL_Texture* texture, const SDL_Rect* source, int width, int height, const Color& tint,
            const Color& veil, const PackedRows* packed);
  /// A texture of `source` of a packed image, its rows put back in place and the others clear.
  TexturePtr unpack(SDL_Texture* texture, const SDL_Rect& source, const PackedRows& packed);

  SDL_Renderer* renderer_;
  ScaledImageCacheDef def_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;  // endFrame calls so far
  std::list<Key> recent_;  // most recently used first
  std::unordered_map<Key, Entry, KeyHash> entries_;
};

}  // namespace ashblade
