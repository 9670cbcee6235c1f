/*
 * Loads an image on its first request, converts it to one pixel format and scans its alpha to
 * decide whether the texture holds the whole image, one band of rows or a stack of separate runs.
 * The form is fixed by the first caller's flags and kept under the image's name. A later caller
 * that cannot draw that form is given a whole texture from a second map. Entries are not erased
 * while the cache lives, so returned references stay valid.
 */
#include "platform/render/texture_cache.h"

#include <SDL_image.h>

#include "platform/core/log.h"

namespace ashblade {

namespace {
// Whether every pixel of an ARGB8888 surface has full alpha.
bool isOpaque(SDL_Surface& surface) {
  // A surface that cannot be read counts as not opaque, which only costs blending.
  if (SDL_LockSurface(&surface) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < surface.h && opaque; ++y) {
    // The pitch is in bytes and may exceed the row's pixels, so the step is taken on a byte
    // pointer.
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

// The first row of an ARGB8888 surface that is not clear and the count of rows from it to the last
// that is not; all of them when every row is clear.
void clearRowsAround(SDL_Surface& surface, int& top, int& rows) {
  top = 0, rows = surface.h;
  if (SDL_LockSurface(&surface) != 0) return;
  auto clear = [&](int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x)
      if ((row[x] >> 24) != 0) return false;
    return true;
  };
  int first = 0, last = surface.h - 1;
  while (first <= last && clear(first)) ++first;
  while (last >= first && clear(last)) --last;
  // With 6 rows of which 2 to 4 hold pixels, top becomes 2 and rows 3. If all are clear, first
  // passes last and the full range set above stays.
  if (first <= last) top = first, rows = last - first + 1;
  SDL_UnlockSurface(&surface);
}
// The runs of rows of an ARGB8888 surface that are not clear, stacked from row 0 of a packed copy.
PackedRows rowsNotClear(SDL_Surface& surface) {
  PackedRows runs;
  if (SDL_LockSurface(&surface) != 0) return runs;
  int packedY = 0;
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
    bool clear = true;
    for (int x = 0; x < surface.w && clear; ++x) clear = (row[x] >> 24) == 0;
    if (clear) continue;
    // A row directly below the last run extends it; a gap starts a new one. Rows 1, 2 and 5 give
    // the runs {1, 2, 0} and {5, 1, 2}.
    if (!runs.empty() && runs.back().sourceY + runs.back().rows == y) ++runs.back().rows;
    else runs.push_back({y, 1, packedY});
    ++packedY;
  }
  SDL_UnlockSurface(&surface);
  return runs;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path contentDir, Log& log, bool trimClearRows)
    : renderer_(renderer), contentDir_(std::move(contentDir)), log_(log), trimClearRows_(trimClearRows) {}

const Texture& TextureCache::get(const std::string& image, bool mayTrim, bool mayPack) {
  auto it = entries_.find(image);
  if (it == entries_.end())
    it = entries_.emplace(image, load(image, mayTrim && trimClearRows_, mayPack && trimClearRows_)).first;
  const Texture& t = it->second.view;
  // A packed texture suits only callers that take packing, a trimmed one only those that take
  // trimming; a whole one suits both.
  const bool usable = t.packed.empty() ? mayTrim || t.rows == t.height : mayPack;
  return usable ? t : untrimmed(image);
}

const Texture& TextureCache::untrimmed(const std::string& image) {
  auto first = entries_.find(image);
  // Loaded trimmed even though the whole is wanted, so that later callers of get find the smaller
  // form. An image that did not need trimming serves both from this one entry.
  if (first == entries_.end()) first = entries_.emplace(image, load(image, trimClearRows_, false)).first;
  const Texture& t = first->second.view;
  // A missing image has 0 for both rows and height, so it returns here and is not loaded or
  // reported again.
  if (t.rows == t.height && t.packed.empty()) return t;
  auto it = untrimmed_.find(image);
  if (it == untrimmed_.end()) it = untrimmed_.emplace(image, load(image, false, false)).first;
  return it->second.view;
}

TextureCache::Entry TextureCache::load(const std::string& image, bool trim, bool pack) {
  std::filesystem::path path = contentDir_ / image;
  Entry e;
  SurfacePtr surface(IMG_Load(path.string().c_str()));
  if (!surface) {
    log_.error("cannot load image " + path.string() + ": " + IMG_GetError() + "; drawing it as a magenta box");
    // The caller stores this empty entry, which is what prevents a retry.
    return e;
  }
  // One pixel format for every image, the one the off-screen canvas draws in, so that a software
  // renderer blends without converting each pixel.
  if (SurfacePtr argb{SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0)}) surface = std::move(argb);
  const bool argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888;
  const bool opaque = argb && isOpaque(*surface);
  int top = 0, rows = surface->h;
  if (trim && argb && !opaque && static_cast<long>(surface->w) * surface->h >= kTrimmedPixels) {
    clearRowsAround(*surface, top, rows);
    if (rows != surface->h) {
      SurfacePtr kept(SDL_CreateRGBSurfaceWithFormat(0, surface->w, rows, 32, SDL_PIXELFORMAT_ARGB8888));
      SDL_Rect from{0, top, surface->w, rows};
      // Without blending the blit copies colour and alpha unchanged; blending onto the clear new
      // surface would alter them.
      SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
      if (!kept || SDL_BlitSurface(surface.get(), &from, kept.get(), nullptr) != 0) {
        top = 0, rows = surface->h;  // drawn whole, as without trimming
      } else {
        e.owned.reset(SDL_CreateTextureFromSurface(renderer_, kept.get()));
      }
    }
  }
  PackedRows packed;
  // Only an image that trimming left at full height is packed, so a texture is never both.
  if (pack && argb && !opaque && rows == surface->h && static_cast<long>(surface->w) * surface->h >= kTrimmedPixels) {
    // Packed only when that keeps at most three quarters of the rows.
    packed = rowsNotClear(*surface);
    // The last run's end in the stack is the number of rows kept.
    const int kept = packed.empty() ? 0 : packed.back().packedY + packed.back().rows;
    SurfacePtr stacked;
    // Of 400 rows, at most 300 may remain; an entirely clear sheet has no runs and is not packed.
    if (kept > 0 && kept * 4 <= surface->h * 3)
      stacked.reset(SDL_CreateRGBSurfaceWithFormat(0, surface->w, kept, 32, SDL_PIXELFORMAT_ARGB8888));
    if (stacked) SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    for (const PackedRun& run : packed) {
      if (!stacked) break;
      SDL_Rect from{0, run.sourceY, surface->w, run.rows};
      SDL_Rect to{0, run.packedY, surface->w, run.rows};
      // One failed copy drops the whole stack, and the image is then kept unpacked.
      if (SDL_BlitSurface(surface.get(), &from, stacked.get(), &to) != 0) stacked.reset();
    }
    if (stacked) e.owned.reset(SDL_CreateTextureFromSurface(renderer_, stacked.get()));
    if (!e.owned) packed.clear();  // kept whole, as without packing
  }
  // Packing leaves rows at the full height, so the owned texture is what tells a packed image from
  // one still to be made.
  if (rows == surface->h && !e.owned) e.owned.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!e.owned) {
    log_.error("cannot make a texture of image " + path.string() + ": " + SDL_GetError() +
               "; drawing it as a magenta box");
    return e;
  }
  SDL_SetTextureBlendMode(e.owned.get(), SDL_BLENDMODE_BLEND);
  // Width and height stay those of the full image even when the texture holds fewer rows, so
  // source rectangles keep their meaning.
  e.view = {e.owned.get(), surface->w, surface->h, top, rows, opaque, std::move(packed)};
  return e;
}

SDL_Texture* TextureCache::white() {
  // Made on first use; after a failure the pointer stays null and the next call tries again.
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
