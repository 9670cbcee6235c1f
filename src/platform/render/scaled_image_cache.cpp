#include "platform/render/scaled_image_cache.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ashblade {

namespace {
std::uint32_t byteOf(float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
std::uint32_t packRgba(const Color& c) { return byteOf(c.r) << 24 | byteOf(c.g) << 16 | byteOf(c.b) << 8 | byteOf(c.a); }

// Multiplies each ARGB8888 pixel by the tint as the renderer's colour and alpha modulation does
// (channel * mod / 255), then blends the veil over its colour, keeping its alpha.
void tintAndVeil(std::vector<std::uint32_t>& pixels, std::uint32_t tint, std::uint32_t veil) {
  const std::uint32_t tr = tint >> 24, tg = tint >> 16 & 0xFF, tb = tint >> 8 & 0xFF, ta = tint & 0xFF;
  const std::uint32_t vr = veil >> 24, vg = veil >> 16 & 0xFF, vb = veil >> 8 & 0xFF, va = veil & 0xFF;
  const bool tinted = tint != 0xFFFFFFFFu;
  for (std::uint32_t& p : pixels) {
    std::uint32_t a = p >> 24, r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
    if (tinted) a = a * ta / 255, r = r * tr / 255, g = g * tg / 255, b = b * tb / 255;
    if (va != 0) {
      r = (va * vr + (255 - va) * r + 127) / 255;
      g = (va * vg + (255 - va) * g + 127) / 255;
      b = (va * vb + (255 - va) * b + 127) / 255;
    }
    p = a << 24 | r << 16 | g << 8 | b;
  }
}
}  // namespace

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
  h = h * 1000003u ^ std::hash<std::uint32_t>()(k.tint);
  return h * 1000003u ^ std::hash<std::uint32_t>()(k.veil);
}

const ImageCopy* ScaledImageCache::get(SDL_Texture* texture, const SDL_Rect* source, int width, int height,
                                       const Color& tint, const Color& veil, const PackedRows* packed) {
  if (!texture || width <= 0 || height <= 0 || (packed && !source)) return nullptr;
  const std::uint32_t veilKey = byteOf(veil.a) == 0 ? 0 : packRgba(veil);
  Key key{texture, 0, 0, -1, -1, width, height, packRgba(tint), veilKey};
  if (source) key = {texture, source->x, source->y, source->w, source->h, width, height, key.tint, key.veil};
  if (auto it = entries_.find(key); it != entries_.end()) {
    recent_.splice(recent_.begin(), recent_, it->second.used);
    it->second.frame = frame_;
    return &it->second.copy;
  }

  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (bytes > def_.maxBytes) return nullptr;
  // Room for the whole copy; the clear rows it drops are given back below.
  while (bytes_ + bytes > def_.maxBytes && !recent_.empty()) dropOldest();
  ImageCopy copy;
  if (!make(copy, texture, source, width, height, tint, veil, packed)) return nullptr;
  bytes_ += copy.bytes();
  recent_.push_front(key);
  auto [it, added] = entries_.emplace(key, Entry{std::move(copy), recent_.begin(), frame_});
  return &it->second.copy;
}

void ScaledImageCache::dropOldest() {
  auto oldest = entries_.find(recent_.back());
  bytes_ -= oldest->second.copy.bytes();
  entries_.erase(oldest);
  recent_.pop_back();
}

void ScaledImageCache::endFrame() {
  ++frame_;
  if (def_.idleFrames <= 0) return;
  // The list runs from the latest drawn to the longest undrawn, so the idle ones are at its end.
  const auto idle = static_cast<std::uint64_t>(def_.idleFrames);
  while (!recent_.empty() && entries_.find(recent_.back())->second.frame + idle < frame_) dropOldest();
}

TexturePtr ScaledImageCache::unpack(SDL_Texture* texture, const SDL_Rect& source, const PackedRows& packed) {
  TexturePtr cell(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, source.w, source.h));
  if (!cell) return nullptr;
  // Scaled from later as the image itself would be.
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  if (SDL_GetTextureScaleMode(texture, &scale) == 0) SDL_SetTextureScaleMode(cell.get(), scale);
  SDL_SetTextureBlendMode(cell.get(), SDL_BLENDMODE_NONE);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, cell.get()) != 0) return nullptr;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  bool made = SDL_RenderClear(renderer_) == 0;
  for (const PackedRun& run : packed) {
    const int y0 = std::max(run.sourceY, source.y), y1 = std::min(run.sourceY + run.rows, source.y + source.h);
    if (y0 >= y1) continue;
    const SDL_Rect from{source.x, run.packedY + (y0 - run.sourceY), source.w, y1 - y0};
    const SDL_Rect to{0, y0 - source.y, source.w, y1 - y0};
    made = made && SDL_RenderCopy(renderer_, texture, &from, &to) == 0;
  }
  SDL_RenderFlush(renderer_);
  SDL_SetRenderTarget(renderer_, previous);
  if (!made) return nullptr;
  return cell;
}

bool ScaledImageCache::make(ImageCopy& out, SDL_Texture* texture, const SDL_Rect* source, int width, int height,
                            const Color& tint, const Color& veil, const PackedRows* packed) {
  TexturePtr copy(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
  if (!copy) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, copy.get()) != 0) return false;

  // The source's own pixels, alpha included, untinted, scaled by the renderer into a texture of the
  // whole size and read back; tint and veil are applied to them below.
  Uint8 r, g, b, a;
  SDL_BlendMode mode;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_GetTextureBlendMode(texture, &mode);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  // A cell of a packed sheet is put together first, at its own size, then scaled like any image.
  TexturePtr cell;
  if (packed) {
    cell = unpack(texture, *source, *packed);
    SDL_SetRenderTarget(renderer_, copy.get());
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  const SDL_Rect whole{0, 0, width, height};
  bool made = packed ? cell && SDL_RenderCopy(renderer_, cell.get(), nullptr, &whole) == 0
                     : SDL_RenderCopy(renderer_, texture, source, &whole) == 0;
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  SDL_SetTextureBlendMode(texture, mode);

  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const int pitch = width * 4;
  made = made && SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch) == 0;
  SDL_SetRenderTarget(renderer_, previous);
  copy.reset();  // the pixels are read: the whole-size texture goes before the kept one is made
  if (!made) return false;
  const std::uint32_t tintKey = packRgba(tint);
  if (tintKey != 0xFFFFFFFFu || byteOf(veil.a) != 0) tintAndVeil(pixels, tintKey, byteOf(veil.a) == 0 ? 0 : packRgba(veil));
  out.bands = rowBands(pixels.data(), width, height, pitch);
  // Only the rows from the first to the last that is not clear are kept (a backdrop of clouds
  // over a clear sky keeps a third of its rows).
  const int top = out.bands.empty() ? 0 : out.bands.front().y0;
  const int rows = out.bands.empty() ? 1 : out.bands.back().y1 - top;
  // And only the columns from the first to the last that is not clear (a figure in its cell).
  int left = 0, right = width;
  if (!out.bands.empty()) {
    left = width, right = 0;
    for (int y = top; y < top + rows && (left > 0 || right < width); ++y) {
      const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
      for (int x = 0; x < left; ++x)
        if (row[x] >> 24) {
          left = x;
          break;
        }
      for (int x = width; x > right; --x)
        if (row[x - 1] >> 24) {
          right = x;
          break;
        }
    }
    if (left >= right) left = 0, right = width;
  }
  const int cols = right - left;
  TexturePtr kept(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, cols, rows));
  if (!kept ||
      SDL_UpdateTexture(kept.get(), nullptr, pixels.data() + static_cast<std::size_t>(top) * width + left, pitch) != 0)
    return false;
  for (RowBand& band : out.bands) band.y0 -= top, band.y1 -= top;
  out.texture = std::move(kept);
  out.width = width;
  out.height = height;
  out.top = top;
  out.rows = rows;
  out.left = left;
  out.cols = cols;
  return true;
}

}  // namespace ashblade
