#include "platform/host/host.h"

#include <emscripten.h>

#include <memory>
#include <utility>

namespace ashblade::host {
namespace {
std::function<void(PageEvent)>& pageHandler() {
  static std::function<void(PageEvent)> handler;
  return handler;
}

std::function<std::string()>& stateProvider() {
  static std::function<std::string()> provider;
  return provider;
}

void oneFrame(void* arg) {
  auto& frame = *static_cast<std::function<bool()>*>(arg);
  if (!frame()) emscripten_cancel_main_loop();
}
}  // namespace

bool threadsAvailable() { return false; }

bool quitEndsProcess() { return false; }

void persistSaveFolder() {
  // The page (tools/web/page/shell.js) copies the in-memory save folder to IndexedDB; several calls
  // while a copy runs are merged into one more copy.
  EM_ASM({
    if (Module.persistSaveFolder) Module.persistSaveFolder();
  });
}

void runFrameLoop(std::function<bool()> frame) {
  // Lives as long as the page: the browser calls it after this function has unwound.
  auto* owned = new std::function<bool()>(std::move(frame));
  // 0 frames a second: the browser's display rate (requestAnimationFrame); 1: do not return.
  emscripten_set_main_loop_arg(&oneFrame, owned, 0, 1);
}

void onPageEvent(std::function<void(PageEvent)> handler) { pageHandler() = std::move(handler); }

void onStateRequest(std::function<std::string()> provider) { stateProvider() = std::move(provider); }

}  // namespace ashblade::host

extern "C" {
// Called by the page's visibilitychange, pagehide and pageshow handlers (tools/web/page/shell.js):
// 0 hidden, 1 shown, 2 closed.
EMSCRIPTEN_KEEPALIVE void ashblade_page_event(int event) {
  using ashblade::host::PageEvent;
  if (event < 0 || event > 2) return;
  const PageEvent events[] = {PageEvent::Hidden, PageEvent::Shown, PageEvent::Closed};
  if (auto& handler = ashblade::host::pageHandler()) handler(events[event]);
}

// The game's state as JSON, for the page (valid until the next call); "{}" before the game runs.
EMSCRIPTEN_KEEPALIVE const char* ashblade_state() {
  static std::string text;
  auto& provider = ashblade::host::stateProvider();
  text = provider ? provider() : "{}";
  return text.c_str();
}
}
