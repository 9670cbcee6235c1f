#pragma once
// Text rendered with SDL_ttf into textures of one SDL renderer: fonts are opened once per pixel
// size, and each (text, size) is rendered once in white and kept (tinted when drawn). Rarely
// used texts are dropped when the cache is full, so a changing score does not grow it forever.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include <glm/vec2.hpp>
#include <SDL.h>

#include "platform/render/sdl_handles.h"

namespace ashblade {

class Log;

struct TextCacheDef {
  /// TrueType font file. SdlPainter takes a relative path from its content folder; the game ships
  /// its own font there, so no system font is needed.
  std::filesystem::path fontFile = "fonts/DejaVuSans-Latin.ttf";
  /// Rendered texts kept at most.
  std::size_t maxTexts = 512;
};

struct TextTexture {
  SDL_Texture* texture = nullptr;  // nullptr for empty text or when the font is missing
  int width = 0;
  int height = 0;
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, Log& log, TextCacheDef def = {});
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// White rendering of `text` at `size` pixels.
  const TextTexture& get(const std::string& text, float size);
  /// Width and height in pixels of `text` at `size`.
  glm::vec2 measure(const std::string& text, float size);

 private:
  using Key = std::pair<std::string, int>;
  struct Entry {
    TexturePtr owned;
    TextTexture view;
    std::list<Key>::iterator age;
  };
  /// The font at a pixel size, or nullptr when the font file cannot be opened (reported once).
  TTF_Font* font(int pixels);
  static int pixelSize(float size);

  SDL_Renderer* renderer_;
  Log& log_;
  TextCacheDef def_;
  bool ttfReady_ = false;
  bool fontMissing_ = false;
  std::unordered_map<int, FontPtr> fonts_;
  std::map<Key, Entry> texts_;
  std::list<Key> recent_;  // most recently used first
};

}  // namespace ashblade
