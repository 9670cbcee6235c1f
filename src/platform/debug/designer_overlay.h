#pragma once
// The designer overlay, drawn over the game and its UI while shown: frames per second and frame
// time (real time, averaged over half a second), every collider's outline (see
// collider_outlines.h) and the labels the game provides (an enemy's state above it, a platform's
// or trap's cycle time), plus a message line for notices such as a reload that failed. F3
// toggles it in a window; `--overlay` shows it from the start, so screenshots show it too.
//
// Label providers run while drawing: they may read the world but not change it.

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/runtime_system.h"

namespace ashblade {

class Runtime;

struct OverlayLabel {
  /// World point the label is centred above (its bottom edge is there).
  glm::vec2 world{0};
  std::string text;
};

class DesignerOverlay : public RuntimeSystem {
 public:
  using LabelProvider = std::function<void(Runtime&, std::vector<OverlayLabel>&)>;
  /// The key that shows and hides the overlay.
  static constexpr int kToggleKey = 284;  // F3 (F1 to F15 are the codes 282 to 296)

  explicit DesignerOverlay(Runtime& runtime, bool shown = false) : runtime_(runtime), shown_(shown) {}

  bool shown() const { return shown_; }
  void setShown(bool shown) { shown_ = shown; }
  void addLabels(LabelProvider provider) { providers_.push_back(std::move(provider)); }
  /// Shows `text` at the bottom of the screen, even while the overlay is hidden, for
  /// `seconds` of real time, on red for a failure and on green otherwise (empty text clears it).
  void showMessage(std::string text, double seconds, bool failure = true);
  const std::string& message() const { return message_; }

  void claimInput(Input& input) override;
  void frameUpdate(float dt) override;
  void drawOverlay(Painter& painter) override;

 private:
  void drawLabels(Painter& painter);
  void drawStats(Painter& painter);

  Runtime& runtime_;
  bool shown_;
  std::vector<LabelProvider> providers_;
  // Frame statistics over the last half second of real time.
  double sampleSeconds_ = 0;
  int sampleFrames_ = 0;
  double fps_ = 0, frameMs_ = 0;
  bool fullSample_ = false;  // a whole half second has been averaged
  std::string message_;
  double messageUntil_ = 0;
  bool messageFailure_ = true;
};

}  // namespace ashblade
