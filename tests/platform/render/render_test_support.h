#pragma once
// Shared pieces of the drawing tests: a painter that records what it is asked to draw, and a
// scene camera.

#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/runtime/runtime.h"

namespace ashblade::render_testing {

class DrawRecorder : public Painter {
 public:
  struct Fill {
    Rect rect;
    Color color;
  };
  std::vector<Fill> fills;
  std::vector<ImageDraw> images;
  std::vector<std::string> order;  // "fill", "image", "text", "outline" as called

  void fillRect(const Rect& r, const Color& color) override {
    fills.push_back({r, color});
    order.push_back("fill");
  }
  void outlineRect(const Rect&, const Color&, float) override { order.push_back("outline"); }
  void drawImage(const ImageDraw& image) override {
    images.push_back(image);
    order.push_back("image");
  }
  void drawText(const TextDraw&) override { order.push_back("text"); }
  glm::vec2 measureText(const std::string& text, float size) override {
    return {size * 0.5f * static_cast<float>(text.size()), size};
  }
};

/// A camera object at `position` (2D cameras sit in front of the sprites, at negative z).
inline Camera& addCamera(Runtime& rt, glm::vec3 position = {0, 0, -10}, float orthographicSize = 5,
                         const std::string& name = "Camera") {
  SceneObject& o = rt.createObject(name);
  o.transform().setPosition(position);
  Camera& c = o.addComponent<Camera>();
  c.orthographicSize = orthographicSize;
  return c;
}

}  // namespace ashblade::render_testing
