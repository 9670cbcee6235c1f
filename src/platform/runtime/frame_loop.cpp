// The runtime's frame loop (Runtime::frame) and the application's end (quit, shutdown).

#include <algorithm>

#include "platform/core/check.h"
#include "platform/runtime/object_world.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/settings_store.h"

namespace ashblade {

void Runtime::frame() { frame(clock_->nextFrameSeconds()); }

void Runtime::runFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) frame();
}

void Runtime::frame(double realSeconds) {
  // A frame run from a callback of a frame would end the outer frame's objects under its feet.
  ASHBLADE_CHECK(!inFrame_, "a frame is run from inside a frame of the same runtime");
  Runtime* saved = swapCurrent(this);
  inFrame_ = true;

  if (replay_) replay_->feed(time_.frameCount() + 1, input_, screen_);
  input_.beginFrame(time_.unscaledTime());
  int steps = time_.beginFrame(realSeconds);

  world_->runStarts();
  dispatchPointerEvents();
  if (recording_) recording_->record(time_.frameCount(), input_.events(), screen_);
  // The topmost system first, as for pointer presses: a video over an open list takes the key.
  for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) (*it)->claimInput(input_);

  for (int i = 0; i < steps; ++i) {
    time_.beginFixedStep();
    input_.beginFixedStep();
    world_->forEachStarted(ObjectWorld::PerFrame::FixedUpdate);
    for (auto& s : systems_) s->fixedStep(time_.fixedDeltaTime());
    input_.endFixedStep();
    time_.endFixedStep();
  }

  world_->runStarts();
  world_->forEachStarted(ObjectWorld::PerFrame::Update);
  routines_.resumeDue(time_.time());
  for (auto& s : systems_) s->frameUpdate(time_.deltaTime());
  world_->forEachStarted(ObjectWorld::PerFrame::LateUpdate);
  for (auto& s : systems_) s->render();

  endOfFrame();
  inFrame_ = false;
  if (frameEndObserver_) frameEndObserver_(*this);
  swapCurrent(saved);
  if (quitRequested_) shutdown();
}

void Runtime::dispatchPointerEvents() {
  pointers_.beginFrame();
  for (const InputEvent& e : input_.events())
    if (e.isPointer()) pointers_.handle(e);
}

void Runtime::endOfFrame() {
  world_->destroyDue();
  scenes_.endOfFrame();
  world_->compact();
  store_->tick();
}

// ---------------------------------------------------------------------------------------------
// Application

void Runtime::quit() { quitRequested_ = true; }

void Runtime::reportReplayFault(const std::string& message) {
  log_.error("replay: " + message);
  replayFailed_ = true;
  quit();
}

void Runtime::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  Runtime* saved = swapCurrent(this);
  world_->applicationQuit();
  store_->flush();
  swapCurrent(saved);
}

}  // namespace ashblade
