#include "platform/render/sdl_painter.h"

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
    : renderer_(renderer), textures_(renderer, def.contentDir, log), texts_(renderer, log, fontFromContent(def)) {
  if (ScaledImageCache::worthwhile(renderer)) scaled_ = std::make_unique<ScaledImageCache>(renderer);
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
                             bool opaque) {
  if (!texture) return;
  int flip = SDL_FLIP_NONE;
  if (image.flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (image.flipY) flip |= SDL_FLIP_VERTICAL;
  SDL_FRect dest = image.angleDegrees == 0 ? snapped(image.dest) : toSdl(image.dest);
  if (dest.w <= 0 || dest.h <= 0) return;
  if (scaled_ && image.angleDegrees == 0) {
    const int w = static_cast<int>(dest.w), h = static_cast<int>(dest.h);
    int sw = 0, sh = 0;
    if (source) sw = source->w, sh = source->h;
    else SDL_QueryTexture(texture, nullptr, nullptr, &sw, &sh);
    if (sw != w || sh != h) {
      if (SDL_Texture* copy = scaled_->get(texture, source, w, h)) {
        texture = copy;
        source = nullptr;
      }
    }
  }
  // The tint goes on whichever texture is drawn, the image or its pre-scaled copy.
  SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
  SDL_SetTextureAlphaMod(texture, channel(tint.a));
  const bool blend = !opaque || image.angleDegrees != 0 || channel(tint.a) != 255;
  SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_RenderCopyExF(renderer_, texture, source, &dest, image.angleDegrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlPainter::drawImage(const ImageDraw& image) {
  if (image.dest.w <= 0 || image.dest.h <= 0) return;
  if (image.image.empty()) {
    if (image.angleDegrees == 0) fillRect(image.dest, image.tint);
    else drawTexture(textures_.white(), nullptr, image, image.tint);
    return;
  }
  const Texture& t = textures_.get(image.image);
  if (!t.texture) {
    Color missing = kMissingImage;
    missing.a = image.tint.a;
    drawTexture(textures_.white(), nullptr, image, missing);
    return;
  }
  if (image.source.w > 0 && image.source.h > 0) {
    SDL_Rect source{static_cast<int>(std::lround(image.source.x)), static_cast<int>(std::lround(image.source.y)),
                    static_cast<int>(std::lround(image.source.w)), static_cast<int>(std::lround(image.source.h))};
    drawTexture(t.texture, &source, image, image.tint, t.opaque);
  } else {
    drawTexture(t.texture, nullptr, image, image.tint, t.opaque);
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

glm::vec2 SdlPainter::measureText(const std::string& text, float size) { return texts_.measure(text, size); }

}  // namespace ashblade
