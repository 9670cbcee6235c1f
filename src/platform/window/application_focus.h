#pragma once
// The application lost or regained the player's attention (the window's focus, or the app going
// to the background and back).

namespace ashblade {

class Runtime;

/// On a loss, writes the settings store to disk at once (the system may end a backgrounded app
/// without warning); then calls onApplicationFocus(focused) on every active, enabled component.
void applicationFocusChanged(Runtime& runtime, bool focused);

}  // namespace ashblade
