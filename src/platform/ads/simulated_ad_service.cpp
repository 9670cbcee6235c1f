/*
 * Runs videos through a first-in, first-out queue whose front is the one on screen. Both show
 * overloads end in enqueue, which either queues the request or posts Failed; the back key in
 * update and the buttons in press end the front video through close. Results from both paths wait
 * in one outbox that update empties, and update also drives the loading and playing clocks, so
 * nothing moves on without it.
 */
#include "platform/ads/simulated_ad_service.h"

#include <utility>

#include "platform/ads/video_layout.h"
#include "platform/ads/video_screen.h"
#include "platform/core/log.h"

namespace ashblade {

SimulatedAdService::SimulatedAdService(AdSettings settings, Log& log) : settings_(std::move(settings)), log_(log) {
  for (const PlacementDef& p : settings_.placements)
    contents_.push_back(std::make_shared<const PlacementContent>(PlacementContent{p.name, p.kind, p.rewarded}));
}

void SimulatedAdService::initialize(std::string gameId, bool testMode) {
  if (!isValidGameId(gameId)) {
    log_.error("ads: game identifier \"" + gameId + "\" is not seven decimal digits; no videos will load");
    initialized_ = false;
    gameId_.clear();
    return;
  }
  // A refused identifier clears initialized_, so even the one used before it starts loading from
  // zero again.
  if (!initialized_ || gameId != gameId_) sinceInitialize_ = 0;
  initialized_ = true;
  gameId_ = std::move(gameId);
  testMode_ = testMode;
}

bool SimulatedAdService::isReady(std::string_view placement) const {
  const PlacementDef* def = settings_.placement(placement);
  // One clock serves all placements and showing does not reset it: with readySeconds of 2 and 5,
  // the first is ready after 2 s, the second 3 s later, and both stay so.
  return initialized_ && def && sinceInitialize_ >= def->readySeconds;
}

std::shared_ptr<const PlacementContent> SimulatedAdService::placementContent(std::string_view placement) const {
  for (const auto& c : contents_)
    if (c->placement == placement) return c;
  return nullptr;
}

void SimulatedAdService::show(std::shared_ptr<const PlacementContent> content, FinishCallback onFinish) {
  enqueue(std::move(content), std::move(onFinish));
}

void SimulatedAdService::show(std::shared_ptr<const PlacementContent> content) { enqueue(std::move(content), {}); }

void SimulatedAdService::enqueue(std::shared_ptr<const PlacementContent> content, FinishCallback onFinish) {
  // The null test comes first because the later ones read the content. Readiness is checked here
  // only, not again when a queued video gets its turn.
  const char* why = nullptr;
  const PlacementDef* def = content ? settings_.placement(content->placement) : nullptr;
  if (!content) why = "no content";
  else if (!content->showable()) why = "content is not a showable ad";
  else if (!def) why = "unknown placement";
  else if (!isReady(content->placement)) why = "not ready";
  if (why) {
    log_.warning(std::string("ads: video \"") + (content ? content->placement : "") + "\" not shown: " + why);
    outbox_.post(std::move(onFinish), ShowResult::Failed);
    return;
  }
  queue_.push_back({std::move(content), std::move(onFinish), *def});
}

void SimulatedAdService::close(ShowResult result) {
  if (queue_.empty()) return;
  // Moved out before the pop destroys the entry. References to the front, such as the one update
  // holds, are invalid once this returns.
  VideoPlayback done = std::move(queue_.front());
  queue_.pop_front();
  outbox_.post(std::move(done.onFinish), result);
}

void SimulatedAdService::update(const AdFrame& frame) {
  if (!queue_.empty()) {
    VideoPlayback& v = queue_.front();
    if (v.onScreen) {
      // Back on an unskippable video that is still playing falls through to the last branch, so
      // its clock keeps running.
      if (frame.backPressed && v.ended()) close(ShowResult::Finished);
      else if (frame.backPressed && v.canSkip()) close(ShowResult::Skipped);
      else v.elapsed += frame.realSeconds;
    } else {
      v.onScreen = true;  // appears this frame; its clock starts with the next
    }
  }
  if (initialized_) sinceInitialize_ += frame.realSeconds;
  // Comes last so that a video closed by the back key above has its result delivered in this same
  // call.
  outbox_.deliver(log_);
}

void SimulatedAdService::drawOverlay(Painter& painter, const Screen& screen) {
  if (const VideoPlayback* v = current()) drawVideoScreen(painter, *v, VideoLayout::of(screen), testMode_);
}

OverlayControl SimulatedAdService::controlAt(glm::vec2 point, const Screen& screen) const {
  const VideoPlayback* v = current();
  if (!v) return OverlayControl::None;
  if (VideoLayout::of(screen).button.contains(point)) {
    if (v->ended()) return OverlayControl::Close;
    if (v->canSkip()) return OverlayControl::Skip;
  }
  return OverlayControl::Screen;
}

void SimulatedAdService::press(OverlayControl control) {
  const VideoPlayback* v = current();
  if (!v) return;
  // The state is checked again because the video may have ended since the control was found: a
  // late Skip then does nothing.
  if (control == OverlayControl::Close && v->ended()) close(ShowResult::Finished);
  else if (control == OverlayControl::Skip && v->canSkip()) close(ShowResult::Skipped);
}

}  // namespace ashblade
