#pragma once
// A painter that keeps what was drawn, so tests can read the overlay like a viewer would.

#include <optional>
#include <string>
#include <vector>

#include "platform/render/painter.h"

namespace ashblade::testing {

class RecordingPainter : public Painter {
 public:
  std::vector<std::pair<Rect, Color>> rects;
  std::vector<TextDraw> texts;

  void fillRect(const Rect& r, const Color& color) override { rects.emplace_back(r, color); }
  void outlineRect(const Rect&, const Color&, float) override {}
  void drawImage(const ImageDraw&) override {}
  void drawText(const TextDraw& text) override { texts.push_back(text); }
  glm::vec2 measureText(const std::string& text, float size) override {
    return {static_cast<float>(text.size()) * size * 0.5f, size};
  }

  /// The box of the text drawn with exactly this string, if any.
  std::optional<Rect> textBox(const std::string& text) const {
    for (const TextDraw& t : texts)
      if (t.text == text) return t.box;
    return std::nullopt;
  }
  bool drew(const std::string& text) const { return textBox(text).has_value(); }
  void clear() {
    rects.clear();
    texts.clear();
  }
};

}  // namespace ashblade::testing
