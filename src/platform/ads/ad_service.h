#pragma once
// The video-advertising service the game talks to. Game code uses five operations: initialize,
// isReady, placementContent and the two show calls. The rest is driven by AdSystem once per
// frame on the frame thread: time passing, the full-screen overlay and presses on it.
//
// Finish callbacks are never called from inside show(); they arrive from update(), once each, in
// the order the videos ended.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/ads/placement_content.h"
#include "platform/ads/show_result.h"
#include "platform/core/screen.h"

namespace ashblade {

class Painter;

using FinishCallback = std::function<void(ShowResult)>;

/// What one frame tells the service.
struct AdFrame {
  /// Real seconds of the frame, not scaled: videos play and load while the game is paused.
  float realSeconds = 0;
  /// The back key (Escape) went down this frame.
  bool backPressed = false;
};

/// The parts of the overlay a press can hit.
enum class OverlayControl {
  None,    // no overlay there: the game below gets the press
  Screen,  // the video itself: the press is swallowed
  Skip,
  Close,
};

class AdService {
 public:
  virtual ~AdService() = default;

  /// Starts the service for a game identifier. Called at every scene start, before other calls.
  virtual void initialize(std::string gameId, bool testMode) = 0;
  /// A video for this placement can be shown now.
  virtual bool isReady(std::string_view placement) const = 0;
  /// The placement's content; nullptr for a placement the service does not know.
  virtual std::shared_ptr<const PlacementContent> placementContent(std::string_view placement) const = 0;
  /// Shows the video (after any that is already showing) and calls `onFinish` once when it closes.
  virtual void show(std::shared_ptr<const PlacementContent> content, FinishCallback onFinish) = 0;
  /// Shows the video; nothing is reported back.
  virtual void show(std::shared_ptr<const PlacementContent> content) = 0;

  // Frame loop.
  /// Advances time and delivers the finish callbacks that are due.
  virtual void update(const AdFrame& frame) = 0;
  /// A video covers the screen (game input below it is blocked).
  virtual bool showing() const = 0;
  virtual void drawOverlay(Painter& /*painter*/, const Screen& /*screen*/) {}
  virtual OverlayControl controlAt(glm::vec2 /*point*/, const Screen& /*screen*/) const { return OverlayControl::None; }
  /// The pointer went down on a control of the overlay.
  virtual void press(OverlayControl /*control*/) {}
};

}  // namespace ashblade
