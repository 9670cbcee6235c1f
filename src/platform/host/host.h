#pragma once
// What differs between the places the game runs: a desktop process, or a page in a phone's
// browser (the WebAssembly build). Everything platform-specific in the engine goes through this
// seam, so the rest of the engine and the game are the same sources everywhere. The desktop
// implementation is host_desktop.cpp, the browser's host_web.cpp; the build compiles one.

#include <functional>
#include <string>

namespace ashblade::host {

/// Whether the process may start threads. The browser build runs on one thread, so that any
/// static web host can serve it (threads there need cross-origin isolation headers).
bool threadsAvailable();

/// Whether ending the game ends the process. A page cannot close itself: in the browser, Quit
/// leads back to the game's title instead.
bool quitEndsProcess();

/// Makes the files written in the save folder survive the page: in the browser the folder lives
/// in memory and is copied to IndexedDB (in the background); on the desktop the files already
/// are durable, so this does nothing. Called after each completed settings write.
void persistSaveFolder();

/// Runs `frame` once per displayed frame until it returns false. On the desktop the loop runs
/// here and this returns when it ends. In the browser each frame is handed to the browser
/// (requestAnimationFrame) and this never returns to its caller: `frame` owns what it uses, and
/// nothing on the caller's stack may be needed afterwards.
void runFrameLoop(std::function<bool()> frame);

/// What happens to the page the game runs in.
enum class PageEvent {
  Hidden,  ///< switched away from (another app or tab); it may come back
  Shown,   ///< visible again
  Closed,  ///< being closed or left (pagehide); it comes back only from the browser's page cache
};

/// Sets what runs when the page is hidden, shown or closed; in the browser it runs from the page's
/// visibilitychange, pagehide and pageshow handlers, outside the frame loop, which stops while the
/// page is hidden. Never called on the desktop (the window's focus and close events serve there).
/// An empty handler removes it.
void onPageEvent(std::function<void(PageEvent)> handler);

/// Sets what the page gets when it asks for the game's state (a JSON text; the browser test reads
/// the scene, the objects and the settings through it). Never asked on the desktop, where
/// --dump-state serves. An empty provider removes it.
void onStateRequest(std::function<std::string()> provider);

}  // namespace ashblade::host
