/*
 * Host for an ordinary process: the frame loop blocks until a frame returns false, and page hooks
 * do nothing.
 */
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

void onPageEvent(std::function<void(PageEvent)>) {}

void onStateRequest(std::function<std::string()>) {}

}  // namespace ashblade::host
