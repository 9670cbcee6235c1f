#pragma once
// Images of the content folder as textures of one SDL renderer, loaded with SDL_image on first use
// and kept. An image that cannot be loaded is reported once (naming its path) and remembered as
// missing, so the painter draws a placeholder instead without retrying every frame.
// With `trimClearRows`, a large image first asked for by a caller that draws trimmed images keeps
// only the rows from its first to its last that is not clear (a backdrop of clouds over a clear sky
// keeps a third of them); `untrimmed` gives the whole. With `trimClearRows` too, a large sheet
// first asked for by a caller that draws cells through prepared copies keeps only its rows that are
// not clear, packed (packed_rows.h).

#include <filesystem>
#include <string>
#include <unordered_map>

#include <SDL.h>

#include "platform/render/packed_rows.h"
#include "platform/render/sdl_handles.h"

namespace ashblade {

class Log;

struct Texture {
  SDL_Texture* texture = nullptr;  // nullptr: the image is missing or broken
  int width = 0;
  int height = 0;
  /// The texture holds the image's rows top .. top + rows - 1 (all of them unless trimmed).
  int top = 0;
  int rows = 0;
  /// Every pixel is fully opaque (backdrops, most tiles): it may be drawn without blending.
  bool opaque = false;
  /// Not empty: the texture holds only these runs of the image's rows, stacked (packed_rows.h).
  PackedRows packed;
};

class TextureCache {
 public:
  /// Images of at least this many pixels are trimmed (or packed) when the cache trims clear rows.
  static constexpr long kTrimmedPixels = 256 * 256;

  TextureCache(SDL_Renderer* renderer, std::filesystem::path contentDir, Log& log, bool trimClearRows = false);

  /// The texture of a content-relative image; texture == nullptr when it cannot be loaded.
  /// `mayTrim`: the caller draws trimmed images (see Texture::top), so one loaded first this way
  /// is trimmed. `mayPack`: the caller draws packed sheets (see Texture::packed), so one loaded
  /// first this way is packed. Callers that take neither get the whole image.
  const Texture& get(const std::string& image, bool mayTrim = false, bool mayPack = false);
  /// The image with all of its rows, for draws that cannot use a trimmed or packed one.
  const Texture& untrimmed(const std::string& image);
  /// A 1x1 white texture, tinted to draw plain (and turned) rectangles.
  SDL_Texture* white();

 private:
  struct Entry {
    TexturePtr owned;
    Texture view;
  };
  Entry load(const std::string& image, bool trim, bool pack);

  SDL_Renderer* renderer_;
  std::filesystem::path contentDir_;
  Log& log_;
  bool trimClearRows_;
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, Entry> untrimmed_;  // of trimmed or packed images only, loaded when asked for
  TexturePtr white_;
};

}  // namespace ashblade
