#include "platform/host/host.h"

#include <utility>

namespace ashblade::host {

bool threadsAvailable() { return true; }

bool quitEndsProcess() { return true; }

void persistSaveFolder() {}

void runFrameLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

void onPageVisibility(std::function<void(bool visible)>) {}

void onStateRequest(std::function<std::string()>) {}

}  // namespace ashblade::host
