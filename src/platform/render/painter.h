#pragma once
// What draws a frame. The renderer implements it over SDL (a window, or an off-screen surface for
// headless screenshots); sprites and UI widgets describe themselves through it. All coordinates
// are screen pixels (top-left origin, y down). Images are content-relative PNG files; `source`
// selects a sub-rectangle of the image in its own pixels (w = 0: the whole image).

#include <string>

#include "platform/core/color.h"
#include "platform/render/rect.h"

namespace ashblade {

enum class TextAlign { Left, Center, Right };

struct ImageDraw {
  std::string image;      // content-relative file, e.g. "sprites/hero.png"
  Rect source;            // sub-rectangle in image pixels; w == 0 means the whole image
  Rect dest;              // where, in screen pixels
  Color tint = Color::white();
  bool flipX = false;
  bool flipY = false;
  float angleDegrees = 0;  // clockwise on screen, about the centre of dest
  /// A constant colour laid over the draw (see veil.h): the image is drawn as if `veil` were
  /// blended over it, its alpha kept. Clear: none. Only painters that foldVeils() honour it.
  Color veil = Color::clear();
};

struct TextDraw {
  std::string text;
  Rect box;               // the text is aligned inside this box, vertically centred
  float size = 24;        // font size in pixels
  Color color = Color::black();
  TextAlign align = TextAlign::Center;
};

class Painter {
 public:
  virtual ~Painter() = default;
  virtual void fillRect(const Rect& r, const Color& color) = 0;
  virtual void outlineRect(const Rect& r, const Color& color, float thickness) = 0;
  virtual void drawImage(const ImageDraw& image) = 0;
  virtual void drawText(const TextDraw& text) = 0;
  /// Width and height in pixels that `text` takes at `size`.
  virtual glm::vec2 measureText(const std::string& text, float size) = 0;
  /// Whether drawImage honours ImageDraw::veil, so that a veil over the whole screen may be folded
  /// into the draws beneath it instead of being blended over the screen.
  virtual bool foldsVeils() const { return false; }
  /// Called once a whole frame is drawn: a painter may let go of what recent frames have not used.
  virtual void endFrame() {}
};

}  // namespace ashblade
