/*
 * Runs the ad service's share of each frame. claimInput notes the back key and takes it from the
 * game; frameUpdate passes that note on with the real time, then brings the overlay's objects in
 * line with the service. Until a service is made or set, these steps, drawing, picks and presses
 * have no effect.
 */
#include "platform/ads/ad_system.h"

#include "platform/ads/ad_control.h"
#include "platform/ads/simulated_ad_service.h"
#include "platform/input/input.h"
#include "platform/input/key_codes.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {
// The back key closes a video: Escape, or the gamepad's B.
bool backPressedOn(const Input& in) { return in.deviceKeyDown(KeyCode::Escape) || in.deviceKeyDown(KeyCode::PadB); }
}  // namespace

const AdSettings& AdSystem::settings() {
  if (!settings_) {
    std::string error;
    settings_ = AdSettings::load(runtime_.contentPath("ads.json"), error);
    if (!error.empty()) runtime_.log().error(error);
  }
  return *settings_;
}

AdService& AdSystem::service() {
  if (!service_) service_ = std::make_unique<SimulatedAdService>(settings(), runtime_.log());
  return *service_;
}

void AdSystem::press(OverlayControl control) {
  if (service_) service_->press(control);
}

void AdSystem::claimInput(Input& input) {
  backPressed_ = false;
  // With no video showing, the method leaves before consuming anything, so the key stays with the
  // game.
  if (!service_ || !service_->showing() || !backPressedOn(input)) return;
  backPressed_ = true;
  // Either key counts as back, so both are consumed whichever one went down.
  input.consumeKey(KeyCode::Escape);
  input.consumeKey(KeyCode::PadB);
}

void AdSystem::frameUpdate(float /*dt*/) {
  if (!service_) return;
  service_->update({runtime_.time().unscaledDeltaTime(), backPressed_});
  // Cleared once passed on, so one key press reaches the service in one update only.
  backPressed_ = false;
  syncOverlayObjects();
}

void AdSystem::drawOverlay(Painter& painter) {
  if (service_) service_->drawOverlay(painter, runtime_.screen());
}

SceneObject* AdSystem::pick(glm::vec2 point) {
  if (!service_) return nullptr;
  syncOverlayObjects();  // a video shown late in the last frame has no objects yet
  switch (service_->controlAt(point, runtime_.screen())) {
    case OverlayControl::None: return nullptr;
    case OverlayControl::Skip: return skip_.get();
    case OverlayControl::Close: return close_.get();
    case OverlayControl::Screen: return screen_.get();
  }
  return nullptr;
}

void AdSystem::syncOverlayObjects() {
  const bool showing = service_ && service_->showing();
  if (!screen_ || !skip_ || !close_) {
    // Nothing is built before the first video, and a lost part is not replaced until a video
    // shows.
    if (!showing) return;
    // Rebuilt whole if anything destroyed a part of it.
    if (SceneObject* old = screen_.get()) runtime_.destroy(*old);
    SceneObject& screen = runtime_.createObject("AdVideo");
    runtime_.dontDestroyOnLoad(screen);
    screen.addComponent<AdControl>(*this, OverlayControl::Screen);
    // Skip and Close are children of the screen object, which is why the switch at the end is made
    // on the screen alone.
    SceneObject& skip = runtime_.createObject("AdVideoSkip", &screen);
    skip.addComponent<AdControl>(*this, OverlayControl::Skip);
    SceneObject& close = runtime_.createObject("AdVideoClose", &screen);
    close.addComponent<AdControl>(*this, OverlayControl::Close);
    screen_ = screen;
    skip_ = skip;
    close_ = close;
  }
  if (screen_->activeSelf() != showing) screen_->setActive(showing);
}

}  // namespace ashblade
