/*
 * Renders each string at a rounded pixel size once into a white texture and returns the stored one
 * from then on, while measuring asks the font directly and stores no text. Both draw on one table
 * of opened fonts. A list ordered by last use decides which text is dropped when the table is
 * full.
 */
#include "platform/render/text_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace ashblade {

TextCache::TextCache(SDL_Renderer* renderer, Log& log, TextCacheDef def)
    : renderer_(renderer), log_(log), def_(std::move(def)) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) log_.error(std::string("cannot start the font library: ") + TTF_GetError() + "; text is not drawn");
}

TextCache::~TextCache() {
  // Fonts must be closed while the library still runs, so the maps are emptied here and not by the
  // member destructors, which run after TTF_Quit.
  texts_.clear();
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

int TextCache::pixelSize(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, 1000); }

TTF_Font* TextCache::font(int pixels) {
  if (!ttfReady_ || fontMissing_) return nullptr;
  auto it = fonts_.find(pixels);
  if (it != fonts_.end()) return it->second.get();
  FontPtr f(TTF_OpenFont(def_.fontFile.string().c_str(), pixels));
  if (!f) {
    fontMissing_ = true;
    log_.error("cannot open font " + def_.fontFile.string() + ": " + TTF_GetError() + "; text is not drawn");
    return nullptr;
  }
  return fonts_.emplace(pixels, std::move(f)).first->second.get();
}

glm::vec2 TextCache::measure(const std::string& text, float size) {
  int pixels = pixelSize(size);
  TTF_Font* f = font(pixels);
  // Without a font the size is an estimate, half the pixel size per byte: 4 bytes at size 20 give
  // 40 by 20.
  if (!f) return {0.5f * pixels * static_cast<float>(text.size()), static_cast<float>(pixels)};
  int w = 0, h = TTF_FontHeight(f);
  if (!text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

const TextTexture& TextCache::get(const std::string& text, float size) {
  Key key{text, pixelSize(size)};
  if (auto it = texts_.find(key); it != texts_.end()) {
    // Splicing moves the list node without invalidating the iterator kept in the entry.
    recent_.splice(recent_.begin(), recent_, it->second.age);
    return it->second.view;
  }
  while (texts_.size() >= std::max<std::size_t>(def_.maxTexts, 1)) {
    texts_.erase(recent_.back());
    recent_.pop_back();
  }
  // An entry left empty is stored too, so a failed rendering is not retried until it is evicted.
  Entry e;
  if (TTF_Font* f = font(key.second); f && !text.empty()) {
    SurfacePtr surface(TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (surface) {
      e.owned.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
      if (e.owned) {
        SDL_SetTextureBlendMode(e.owned.get(), SDL_BLENDMODE_BLEND);
        e.view = {e.owned.get(), surface->w, surface->h};
      }
    }
  }
  recent_.push_front(key);
  e.age = recent_.begin();
  return texts_.emplace(std::move(key), std::move(e)).first->second.view;
}

}  // namespace ashblade
