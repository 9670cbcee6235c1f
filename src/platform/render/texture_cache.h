#pragma once
// Images of the content folder as textures of one SDL renderer, loaded with SDL_image on first use
// and kept. An image that cannot be loaded is reported once (naming its path) and remembered as
// missing, so the painter draws a placeholder instead without retrying every frame.

#include <filesystem>
#include <string>
#include <unordered_map>

#include <SDL.h>

#include "platform/render/sdl_handles.h"

namespace ashblade {

class Log;

struct Texture {
  SDL_Texture* texture = nullptr;  // nullptr: the image is missing or broken
  int width = 0;
  int height = 0;
  /// Every pixel is fully opaque (backdrops, most tiles): it may be drawn without blending.
  bool opaque = false;
};

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, std::filesystem::path contentDir, Log& log);

  /// The texture of a content-relative image; texture == nullptr when it cannot be loaded.
  const Texture& get(const std::string& image);
  /// A 1x1 white texture, tinted to draw plain (and turned) rectangles.
  SDL_Texture* white();

 private:
  struct Entry {
    TexturePtr owned;
    Texture view;
  };
  Entry load(const std::string& image);

  SDL_Renderer* renderer_;
  std::filesystem::path contentDir_;
  Log& log_;
  std::unordered_map<std::string, Entry> entries_;
  TexturePtr white_;
};

}  // namespace ashblade
