/*
 * Keeps a running frame-rate sample and draws the debug layer from it. claimInput flips the
 * visibility, frameUpdate gathers timing whether or not the overlay is shown, and drawOverlay
 * paints outlines, then labels, then the figures. The message bar comes last and depends only on
 * its own text and deadline. Timing uses unscaled time, so pausing the game neither distorts the
 * figures nor holds a message on screen.
 */
#include "platform/debug/designer_overlay.h"

#include <cstdio>
#include <exception>

#include "platform/debug/collider_outlines.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/runtime/runtime.h"

namespace ashblade {


void DesignerOverlay::showMessage(std::string text, double seconds, bool failure) {
  message_ = std::move(text);
  messageFailure_ = failure;
  // The deadline is an absolute unscaled time, so a new message replaces both the text and the
  // remaining time of the old one.
  messageUntil_ = runtime_.time().unscaledTime() + seconds;
}

void DesignerOverlay::claimInput(Input& input) {
  if (input.deviceKeyDown(kToggleKey)) shown_ = !shown_;
}

void DesignerOverlay::frameUpdate(float) {
  sampleSeconds_ += runtime_.time().unscaledDeltaTime();
  ++sampleFrames_;
  // The figures are averaged over half a second; until the first half second is full (a short
  // run, a screenshot after a few frames) they show the average so far rather than nothing.
  if ((sampleSeconds_ >= 0.5 || !fullSample_) && sampleSeconds_ > 0) {
    // Thirty frames in 0.5 s give 60 fps and 16.67 ms. The frame count was raised just above, so
    // the division below never meets zero.
    fps_ = sampleFrames_ / sampleSeconds_;
    frameMs_ = 1000.0 * sampleSeconds_ / sampleFrames_;
  }
  if (sampleSeconds_ >= 0.5) {
    fullSample_ = true;
    sampleSeconds_ = 0;
    sampleFrames_ = 0;
  }
}

void DesignerOverlay::drawOverlay(Painter& painter) {
  if (shown_) {
    // Without a main camera there is no mapping from world to screen, so outlines and labels are
    // skipped while the figures still appear.
    if (Ref<Camera> camera = Camera::mainCamera(runtime_)) {
      drawColliderOutlines(runtime_, *camera, painter);
      drawLabels(painter);
    }
    drawStats(painter);
  }
  if (!message_.empty() && runtime_.time().unscaledTime() <= messageUntil_) {
    const float w = static_cast<float>(runtime_.screen().width), h = static_cast<float>(runtime_.screen().height);
    painter.fillRect({0, h - 40, w, 40}, messageFailure_ ? Color{0.55f, 0, 0, 0.85f} : Color{0, 0.4f, 0.1f, 0.85f});
    painter.drawText({message_, {10, h - 40, w - 20, 40}, 18, Color::white(), TextAlign::Left});
  }
}

void DesignerOverlay::drawLabels(Painter& painter) {
  // Used without a null check: drawOverlay calls this only after finding a main camera.
  Ref<Camera> camera = Camera::mainCamera(runtime_);
  std::vector<OverlayLabel> labels;
  for (const LabelProvider& provide : providers_) {
    // Caught per provider, so one failure does not cost the others their labels. Labels it added
    // before throwing are still drawn.
    try {
      provide(runtime_, labels);
    } catch (const std::exception& e) {
      runtime_.log().error(std::string("designer overlay: a label failed: ") + e.what());
    }
  }
  constexpr float kSize = 16;
  for (const OverlayLabel& label : labels) {
    const glm::vec2 at = camera->worldToPainter(label.world);
    const glm::vec2 size = painter.measureText(label.text, kSize) + glm::vec2(8, 4);
    // Centres the box on the point and puts its bottom edge there, since y grows downwards. The 8
    // by 4 pixels added above are padding around the text.
    const Rect box{at.x - size.x * 0.5f, at.y - size.y, size.x, size.y};
    painter.fillRect(box, {0, 0, 0, 0.65f});
    painter.drawText({label.text, box, kSize, Color::white(), TextAlign::Center});
  }
}

void DesignerOverlay::drawStats(Painter& painter) {
  char text[96];
  std::snprintf(text, sizeof text, "%.1f fps  %.2f ms  (F3)", fps_, frameMs_);
  // Top centre, clear of the HUD in the corners.
  const float w = static_cast<float>(runtime_.screen().width);
  // The box is 260 wide, so half of that is taken from the centre: on a 1280 pixel surface it
  // spans 510 to 770.
  const Rect box{w * 0.5f - 130, 8, 260, 28};
  painter.fillRect(box, {0, 0, 0, 0.65f});
  painter.drawText({text, box, 18, Color::white(), TextAlign::Left});
}

}  // namespace ashblade
