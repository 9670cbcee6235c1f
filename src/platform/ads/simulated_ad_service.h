#pragma once
// Our own ad service: plays a made-up full-screen video for each placement of the ad settings.
//
// - After initialize, each placement becomes ready once its readySeconds of real time have passed
//   (time counts while the game is paused). Initializing again with the same identifier keeps
//   what has loaded; a different identifier starts loading afresh. An identifier that is not seven
//   decimal digits is refused (logged) and nothing becomes ready.
// - A shown video plays for videoSeconds of real time, then shows an end card with Close. Close
//   (or the back key) on the end card reports Finished; Skip (or the back key) while a skippable
//   video plays reports Skipped. The end card waits for the viewer: nothing closes by itself.
// - Showing content that is missing, not a showable ad, unknown to these settings, or not ready
//   reports Failed and shows nothing.
// - Showing while a video is on screen queues the new one; it plays after the first closes.
// Results reach the finish callbacks from update(), on the frame after the video ended at the
// latest, once each.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/ads/ad_settings.h"
#include "platform/ads/result_outbox.h"
#include "platform/ads/video_playback.h"

namespace ashblade {

class Log;

class SimulatedAdService : public AdService {
 public:
  SimulatedAdService(AdSettings settings, Log& log);

  void initialize(std::string gameId, bool testMode) override;
  bool isReady(std::string_view placement) const override;
  std::shared_ptr<const PlacementContent> placementContent(std::string_view placement) const override;
  void show(std::shared_ptr<const PlacementContent> content, FinishCallback onFinish) override;
  void show(std::shared_ptr<const PlacementContent> content) override;

  void update(const AdFrame& frame) override;
  bool showing() const override { return !queue_.empty(); }
  void drawOverlay(Painter& painter, const Screen& screen) override;
  OverlayControl controlAt(glm::vec2 point, const Screen& screen) const override;
  void press(OverlayControl control) override;

  /// The video on screen, or nullptr.
  const VideoPlayback* current() const { return queue_.empty() ? nullptr : &queue_.front(); }
  /// Videos waiting behind the current one.
  std::size_t queued() const { return queue_.empty() ? 0 : queue_.size() - 1; }
  bool initialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }

 private:
  void enqueue(std::shared_ptr<const PlacementContent> content, FinishCallback onFinish);
  void close(ShowResult result);

  AdSettings settings_;
  Log& log_;
  std::vector<std::shared_ptr<const PlacementContent>> contents_;  // one per placement, settings order
  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = false;
  double sinceInitialize_ = 0;  // real seconds
  std::deque<VideoPlayback> queue_;
  ResultOutbox outbox_;
};

}  // namespace ashblade
