#include "platform/render/sdl_painter.h"

#include "platform/render/veil.h"

#include <algorithm>
#include <cmath>

namespace ashblade {

namespace {
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_FRect toSdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

// An unturned image covers whole pixels from its rounded left/top edge to its rounded right/bottom
// edge, so images that touch in the world (the tiles of a level) touch on screen too, with no
// seam of background between them, whatever fraction of a pixel their edges fall on.
SDL_FRect snapped(const Rect& r) {
  float x0 = std::round(r.x), y0 = std::round(r.y);
  return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}
}  // namespace

namespace {
TextCacheDef fontFromContent(const SdlPainterDef& def) {
  TextCacheDef text = def.text;
  text.fontFile = def.contentDir / text.fontFile;  // an absolute font path stays as it is
  return text;
}
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, Log& log, SdlPainterDef def)
    : renderer_(renderer),
      textures_(renderer, def.contentDir, log, ScaledImageCache::worthwhile(renderer)),
      texts_(renderer, log, fontFromContent(def)) {
  if (ScaledImageCache::worthwhile(renderer)) {
    scaled_ = std::make_unique<ScaledImageCache>(renderer);
    rows_ = std::make_unique<NearestRows>(renderer);
  }
}

void SdlPainter::fillRect(const Rect& r, const Color& color) {
  if (r.w <= 0 || r.h <= 0) return;
  // An opaque colour covers what is below: a plain fill, which a software renderer does many times
  // faster than a blended one (the camera's background fills the whole screen every frame).
  const Uint8 alpha = channel(color.a);
  SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b), alpha);
  SDL_FRect f = toSdl(r);
  SDL_RenderFillRectF(renderer_, &f);
}

void SdlPainter::outlineRect(const Rect& r, const Color& color, float thickness) {
  // Four bands inside the rectangle, so the outline never grows past it.
  float t = std::min({thickness, r.w * 0.5f, r.h * 0.5f});
  if (t <= 0) return;
  fillRect({r.x, r.y, r.w, t}, color);
  fillRect({r.x, r.y + r.h - t, r.w, t}, color);
  fillRect({r.x, r.y + t, t, r.h - 2 * t}, color);
  fillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, color);
}

void SdlPainter::drawTexture(SDL_Texture* texture, const SDL_Rect* source, const ImageDraw& image, const Color& tint,
                             bool opaque, bool prepare, const PackedRows* packed) {
  if (!texture) return;
  int flip = SDL_FLIP_NONE;
  if (image.flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (image.flipY) flip |= SDL_FLIP_VERTICAL;
  SDL_FRect dest = image.angleDegrees == 0 ? snapped(image.dest) : toSdl(image.dest);
  if (dest.w <= 0 || dest.h <= 0) return;
  const bool veiled = channel(image.veil.a) != 0;
  if (scaled_ && (image.angleDegrees == 0 || veiled)) {
    int sw = 0, sh = 0;
    if (source) sw = source->w, sh = source->h;
    else SDL_QueryTexture(texture, nullptr, nullptr, &sw, &sh);
    // Unturned: a copy at the size drawn. Turned (only when veiled): a copy at the image's own size,
    // turned as it is drawn.
    const int w = image.angleDegrees == 0 ? static_cast<int>(dest.w) : sw;
    const int h = image.angleDegrees == 0 ? static_cast<int>(dest.h) : sh;
    // The tint goes into the copy of a small image (a button, a recoloured kit layer), and of any
    // veiled one (the veil goes over the tinted colour). A large image keeps one copy whatever
    // its tint, so that fading it in or out does not make a copy of it at every frame.
    const bool bake = prepare && (veiled || static_cast<long>(w) * h <= kLargestTintedCopy);
    const bool tinted = bake && !(tint == Color::white());
    if (sw != w || sh != h || tinted || veiled) {
      // A large unturned image drawn at another height than its own (a backdrop, whose height on
      // screen is one of two whole numbers as the camera moves): one copy at its own height, whose
      // rows are picked at each draw, in place of a copy for every height.
      const bool pickRows = image.angleDegrees == 0 && !image.flipY && sh != h &&
                            static_cast<long>(w) * h > kLargestTintedCopy && scalesNearest(texture);
      if (const std::vector<int>* rows = pickRows ? rows_->map(sh, h) : nullptr) {
        if (const ImageCopy* copy = scaled_->get(texture, source, w, sh, bake ? tint : Color::white(), image.veil, packed)) {
          drawPickedRows(*copy, *rows, 0, dest, bake ? Color::white() : tint, static_cast<SDL_RendererFlip>(flip));
          return;
        }
      }
      if (const ImageCopy* copy = scaled_->get(texture, source, w, h, bake ? tint : Color::white(), image.veil, packed)) {
        drawCopy(*copy, image, dest, bake ? Color::white() : tint, static_cast<SDL_RendererFlip>(flip));
        return;
      }
    }
  }
  // Drawn directly, a packed sheet is drawn from the whole image.
  if (packed && !(texture = textures_.untrimmed(image.image).texture)) return;
  // The tint goes on the texture drawn.
  SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
  SDL_SetTextureAlphaMod(texture, channel(tint.a));
  const bool blend = !opaque || image.angleDegrees != 0 || channel(tint.a) != 255;
  SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_RenderCopyExF(renderer_, texture, source, &dest, image.angleDegrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlPainter::drawCopy(const ImageCopy& copy, const ImageDraw& image, const SDL_FRect& dest, const Color& tint,
                          SDL_RendererFlip flip) {
  SDL_Texture* texture = copy.texture.get();
  SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
  SDL_SetTextureAlphaMod(texture, channel(tint.a));
  const bool upsideDown = (flip & SDL_FLIP_VERTICAL) != 0;
  const bool mirrored = (flip & SDL_FLIP_HORIZONTAL) != 0;
  // The kept columns where they fall in the whole image.
  const float scaleX = dest.w / static_cast<float>(copy.width);
  const float left = static_cast<float>(mirrored ? copy.width - copy.left - copy.cols : copy.left) * scaleX;
  const float cols = static_cast<float>(copy.cols) * scaleX;
  if (image.angleDegrees != 0 || channel(tint.a) != 255) {
    // The kept rows where they fall in the whole image, turned about the centre of the whole.
    const float scale = dest.h / static_cast<float>(copy.height);
    const float top = static_cast<float>(upsideDown ? copy.height - copy.top - copy.rows : copy.top) * scale;
    const SDL_FRect to{dest.x + left, dest.y + top, cols, static_cast<float>(copy.rows) * scale};
    const SDL_FPoint centre{dest.w * 0.5f - left, dest.h * 0.5f - top};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &to, image.angleDegrees, &centre, flip);
    return;
  }
  // Unturned at its own size: band by band, clear rows skipped and opaque ones copied.
  for (const RowBand& band : copy.bands) {
    const int rows = band.y1 - band.y0;
    const SDL_Rect from{0, band.y0, copy.cols, rows};
    const int y0 = copy.top + band.y0;
    const float top = static_cast<float>(upsideDown ? copy.height - y0 - rows : y0);
    const SDL_FRect to{dest.x + left, dest.y + top, cols, static_cast<float>(rows)};
    SDL_SetTextureBlendMode(texture, band.kind == RowBand::Kind::Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer_, texture, &from, &to, 0, nullptr, flip);
  }
}

bool SdlPainter::drawTrimmed(const Texture& t, const ImageDraw& image) {
  if (!scaled_ || image.angleDegrees != 0 || image.flipY || !scalesNearest(t.texture)) return false;
  const SDL_FRect dest = snapped(image.dest);
  if (dest.w <= 0 || dest.h <= 0) return true;
  const int w = static_cast<int>(dest.w), h = static_cast<int>(dest.h);
  if (static_cast<long>(w) * h <= kLargestTintedCopy) return false;
  // As drawTexture draws a large image: the tint goes into the copy only when veiled.
  const bool bake = channel(image.veil.a) != 0;
  const std::vector<int>* rows = rows_->map(t.height, h);
  const ImageCopy* copy =
      rows ? scaled_->get(t.texture, nullptr, w, t.rows, bake ? image.tint : Color::white(), image.veil) : nullptr;
  if (!copy) return false;
  drawPickedRows(*copy, *rows, t.top, dest, bake ? Color::white() : image.tint,
                 image.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  return true;
}

void SdlPainter::drawPickedRows(const ImageCopy& copy, const std::vector<int>& rows, int sourceTop,
                                const SDL_FRect& dest, const Color& tint, SDL_RendererFlip flip) {
  SDL_Texture* texture = copy.texture.get();
  SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
  SDL_SetTextureAlphaMod(texture, channel(tint.a));
  const bool blendAll = channel(tint.a) != 255;
  const float scaleX = dest.w / static_cast<float>(copy.width);
  const bool mirrored = (flip & SDL_FLIP_HORIZONTAL) != 0;
  const float left = static_cast<float>(mirrored ? copy.width - copy.left - copy.cols : copy.left) * scaleX;
  const float cols = static_cast<float>(copy.cols) * scaleX;
  enum : char { kClear, kOpaque, kMixed };
  rowKinds_.assign(static_cast<std::size_t>(copy.height), kClear);
  for (const RowBand& band : copy.bands)
    for (int y = band.y0; y < band.y1; ++y)
      rowKinds_[static_cast<std::size_t>(copy.top + y)] = band.kind == RowBand::Kind::Opaque ? kOpaque : kMixed;
  // Source rows outside the copy's (trimmed away when the image was loaded) are clear.
  auto kindOf = [&](int sourceRow) {
    const int row = sourceRow - sourceTop;
    return row < 0 || row >= copy.height ? static_cast<char>(kClear) : rowKinds_[static_cast<std::size_t>(row)];
  };
  // Runs of screen rows that show consecutive rows of the copy, of one kind, each drawn unscaled.
  const int count = static_cast<int>(rows.size());
  for (int j = 0; j < count;) {
    const int first = rows[static_cast<std::size_t>(j)];
    const char kind = kindOf(first);
    int end = j + 1;
    while (end < count && rows[static_cast<std::size_t>(end)] == first + (end - j) &&
           kindOf(rows[static_cast<std::size_t>(end)]) == kind)
      ++end;
    if (kind != kClear) {
      const SDL_Rect from{0, first - sourceTop - copy.top, copy.cols, end - j};
      const SDL_FRect to{dest.x + left, dest.y + static_cast<float>(j), cols, static_cast<float>(end - j)};
      SDL_SetTextureBlendMode(texture, blendAll || kind == kMixed ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_RenderCopyExF(renderer_, texture, &from, &to, 0, nullptr, flip);
    }
    j = end;
  }
}

bool SdlPainter::scalesNearest(SDL_Texture* texture) {
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  return SDL_GetTextureScaleMode(texture, &mode) == 0 && mode == SDL_ScaleModeNearest;
}

void SdlPainter::drawImage(const ImageDraw& image) {
  if (image.dest.w <= 0 || image.dest.h <= 0) return;
  // Plain rectangles take the veil into their colour.
  const Color plainTint = channel(image.veil.a) != 0 ? veiled(image.tint, image.veil) : image.tint;
  ImageDraw plain = image;
  plain.veil = Color::clear();
  if (image.image.empty()) {
    if (image.angleDegrees == 0) fillRect(image.dest, plainTint);
    else drawTexture(textures_.white(), nullptr, plain, plainTint);
    return;
  }
  const bool whole = image.source.w <= 0 || image.source.h <= 0;
  const Texture* found = &textures_.get(image.image, whole, !whole);
  if (found->texture && found->rows != found->height) {
    // Trimmed of its clear rows: drawn whole through a copy whose rows are picked, else as a whole.
    if (drawTrimmed(*found, image)) return;
    found = &textures_.untrimmed(image.image);
  }
  const Texture& t = *found;
  if (!t.texture) {
    Color missing = channel(image.veil.a) != 0 ? veiled(kMissingImage, image.veil) : kMissingImage;
    missing.a = image.tint.a;
    drawTexture(textures_.white(), nullptr, plain, missing);
    return;
  }
  if (image.source.w > 0 && image.source.h > 0) {
    SDL_Rect source{static_cast<int>(std::lround(image.source.x)), static_cast<int>(std::lround(image.source.y)),
                    static_cast<int>(std::lround(image.source.w)), static_cast<int>(std::lround(image.source.h))};
    // A packed sheet's cells lie within it; a source reaching outside it is drawn from the whole.
    const bool within = source.x >= 0 && source.y >= 0 && source.x + source.w <= t.width && source.y + source.h <= t.height;
    if (!t.packed.empty() && within) {
      drawTexture(t.texture, &source, image, image.tint, t.opaque, true, &t.packed);
    } else {
      const Texture& whole = t.packed.empty() ? t : textures_.untrimmed(image.image);
      drawTexture(whole.texture, &source, image, image.tint, whole.opaque, true);
    }
  } else {
    drawTexture(t.texture, nullptr, image, image.tint, t.opaque, true);
  }
}

void SdlPainter::drawText(const TextDraw& text) {
  const TextTexture& t = texts_.get(text.text, text.size);
  if (!t.texture) return;
  float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
  float x = text.box.x;
  if (text.align == TextAlign::Center) x += (text.box.w - w) * 0.5f;
  else if (text.align == TextAlign::Right) x += text.box.w - w;
  float y = text.box.y + (text.box.h - h) * 0.5f;
  ImageDraw d;
  d.dest = {std::round(x), std::round(y), w, h};  // whole pixels keep glyphs sharp
  drawTexture(t.texture, nullptr, d, text.color);
}

bool SdlPainter::foldsVeils() const { return scaled_ != nullptr; }

void SdlPainter::endFrame() {
  if (scaled_) scaled_->endFrame();
}

glm::vec2 SdlPainter::measureText(const std::string& text, float size) { return texts_.measure(text, size); }

}  // namespace ashblade
