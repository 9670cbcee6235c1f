#pragma once
// Owns the running ad service and connects it to the frame loop: every frame it passes real time
// and the back key (Escape) to the service, which delivers finish callbacks from there; it draws
// the service's overlay on top of everything and routes presses to it. Reach it with
// runtime.system<AdSystem>().
//
// While a video shows, the back key is the video's: it is used up before the game sees it, so
// closing a video does not also pause the game or close a menu beneath it.
//
// While a video shows, pick() answers for every screen point, so the game below gets no presses.
// The overlay's press targets are persistent scene objects named "AdVideo" (the screen),
// "AdVideoSkip" and "AdVideoClose", active only while a video shows; replays name them.

#include <memory>
#include <optional>

#include "platform/ads/ad_service.h"
#include "platform/ads/ad_settings.h"
#include "platform/core/ref.h"
#include "platform/runtime/runtime_system.h"

namespace ashblade {

class Runtime;
class SceneObject;

class AdSystem : public RuntimeSystem {
 public:
  explicit AdSystem(Runtime& runtime) : runtime_(runtime) {}

  /// The service in use: unless replaced, our simulated one over content/ads.json, made on
  /// first use.
  AdService& service();
  /// Replaces the service (tests put a ScriptedAdService here); returns it.
  template <class S>
  S& setService(std::unique_ptr<S> service) {
    S& ref = *service;
    service_ = std::move(service);
    return ref;
  }
  /// content/ads.json, read on first use; a faulty file is logged and the defaults are used.
  const AdSettings& settings();
  /// Replaces the settings (a run's own timings); the simulated service takes them up when it is
  /// made, on first use.
  void setSettings(AdSettings settings) { settings_ = std::move(settings); }

  /// A press on one of the overlay's objects.
  void press(OverlayControl control);

  void claimInput(Input& input) override;
  void frameUpdate(float dt) override;
  void drawOverlay(Painter& painter) override;
  SceneObject* pick(glm::vec2 screen) override;
  bool takesAllInput() const override { return service_ && service_->showing(); }

 private:
  /// Makes the overlay's objects exist and be active exactly while a video shows.
  void syncOverlayObjects();

  Runtime& runtime_;
  std::optional<AdSettings> settings_;
  std::unique_ptr<AdService> service_;
  Ref<SceneObject> screen_, skip_, close_;
  bool backPressed_ = false;  // the back key of this frame, taken for the video
};

}  // namespace ashblade
