#include "flow/loading_process.h"

#include <string>

#include "flow/menu_manager.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {
/// Progress at which the runtime has read the scene and only its activation remains.
constexpr float kLoadedProgress = 0.9f;
}  // namespace

void LoadingProcess::onStart() { startRoutine(Loading()); }

Routine LoadingProcess::Loading() {
  load_ = runtime().scenes().loadSceneAsync(MenuManager::shared().Level);
  // Restart also readies the hero and asks for the same scene; whichever request completes,
  // level Level comes up.
  MenuManager::shared().me->Restart();
  while (!load_->isDone()) {
    showProgress(load_->progress());
    co_await NextFrame{};
  }
}

void LoadingProcess::showProgress(float reported) {
  fraction_ = reported / kLoadedProgress;
  imgProcess->setFillAmount(fraction_);
  percentage_ = static_cast<int>(fraction_ * 100.0f);
  imgProcessText->setText(std::to_string(percentage_) + "%");
}

}  // namespace ashblade
