#pragma once
// The Painter over an SDL_Renderer: a window's renderer or an off-screen software one. Images come
// from the content folder through a texture cache, text from SDL_ttf through a text cache.
// An image that cannot be loaded is reported once and drawn as a magenta rectangle; an empty
// image name draws a plain rectangle of the tint (turned when angleDegrees is set). With a software
// renderer, images are drawn from prepared copies (scaled, tinted and veiled once); a large image
// drawn at heights other than its own (a backdrop) has one copy at its own height whose rows are
// picked at each draw (nearest_rows.h), and is loaded without its clear top and bottom rows; a
// large sprite sheet is kept without its clear rows (packed_rows.h).

#include <filesystem>
#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/render/nearest_rows.h"
#include "platform/render/painter.h"
#include "platform/render/scaled_image_cache.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture_cache.h"

namespace ashblade {

class Log;

struct SdlPainterDef {
  /// Folder that image names (and a relative font file) are relative to.
  std::filesystem::path contentDir;
  TextCacheDef text;
};

class SdlPainter : public Painter {
 public:
  /// Colour drawn in place of an image that cannot be loaded.
  static constexpr Color kMissingImage{1, 0, 1, 1};

  SdlPainter(SDL_Renderer* renderer, Log& log, SdlPainterDef def);

  void fillRect(const Rect& r, const Color& color) override;
  void outlineRect(const Rect& r, const Color& color, float thickness) override;
  void drawImage(const ImageDraw& image) override;
  void drawText(const TextDraw& text) override;
  glm::vec2 measureText(const std::string& text, float size) override;
  /// With a software renderer, where copies of images are prepared (ScaledImageCache).
  bool foldsVeils() const override;
  /// Lets go of prepared copies that recent frames have not drawn (ScaledImageCacheDef::idleFrames).
  void endFrame() override;

  SDL_Renderer* renderer() const { return renderer_; }

 private:
  /// `opaque`: the texture has no transparent pixel, so an unturned, untinted-alpha draw may skip
  /// blending. `prepare`: the tint may go into a prepared copy (images; text keeps its own tint).
  /// `packed`: the texture is `image.image`'s packed sheet (see Texture::packed), drawn through a
  /// prepared copy where it can be, else from the whole image.
  void drawTexture(SDL_Texture* texture, const SDL_Rect* source, const ImageDraw& image, const Color& tint,
                   bool opaque = false, bool prepare = false, const PackedRows* packed = nullptr);
  void drawCopy(const ImageCopy& copy, const ImageDraw& image, const SDL_FRect& dest, const Color& tint,
                SDL_RendererFlip flip);
  /// Draws `copy` (an image at its own height, or its rows from `sourceTop` on) into `dest`, screen
  /// row j showing source row rows[j]; source rows the copy does not hold are clear.
  void drawPickedRows(const ImageCopy& copy, const std::vector<int>& rows, int sourceTop, const SDL_FRect& dest,
                      const Color& tint, SDL_RendererFlip flip);
  /// Draws the whole of an image trimmed of its clear rows, unturned and upright, through a copy of
  /// its rows; false when this cannot (the caller draws the untrimmed image instead).
  bool drawTrimmed(const Texture& t, const ImageDraw& image);
  static bool scalesNearest(SDL_Texture* texture);

  /// Largest copy, in pixels, that takes the tint of an unveiled image into its pixels.
  static constexpr long kLargestTintedCopy = 256 * 256;

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  /// Set for software renderers, where pre-scaled copies make drawing several times cheaper.
  std::unique_ptr<ScaledImageCache> scaled_;
  std::unique_ptr<NearestRows> rows_;  // with scaled_: the rows a nearest scaling picks
  std::vector<char> rowKinds_;         // drawPickedRows's scratch: clear, opaque or mixed per copy row
};

}  // namespace ashblade
