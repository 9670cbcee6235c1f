/*
 * Turns recorded input events into SDL events and puts them in SDL's queue at their frame. load
 * reads a replay and refuses events that no device produces, so push can treat whatever is not a
 * key as a pointer event. Keys and pad codes go through pushKey, mouse and finger positions
 * through pushPointer, which gets window pixels from windowPoint. Finger positions are remembered
 * between calls, so frames have to be pushed in order.
 */
#include "app/event_injection.h"

#include <SDL.h>

#include "platform/input/key_codes.h"
#include "platform/window/game_window.h"
#include "platform/window/sdl_key_map.h"

namespace ashblade {

namespace {
// Window pixels where a fraction of the drawn (letterboxed) game area lies.
glm::vec2 windowPoint(GameWindow& window, glm::vec2 fraction) {
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(window.renderer(), &lw, &lh);
  // Without a logical size SDL reports 0 by 0, and the whole window is taken as the game area.
  // With a logical size of 1280x720 in a 1280x960 window, the fraction (0.5, 0.5) is logical (640,
  // 360) and, below a 120 pixel bar, window pixel (640, 480).
  if (lw <= 0 || lh <= 0) SDL_GetWindowSize(window.window(), &lw, &lh);
  int wx = 0, wy = 0;
  SDL_RenderLogicalToWindow(window.renderer(), fraction.x * static_cast<float>(lw), fraction.y * static_cast<float>(lh), &wx, &wy);
  return {static_cast<float>(wx), static_cast<float>(wy)};
}

void pushKey(GameWindow& window, int code, bool down) {
  SDL_Event e{};
  if (KeyCode::isPad(code)) {
    if (code <= KeyCode::PadRight) {
      e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
      e.cbutton.which = 0;
      // Holds only while the codes from PadA to PadRight keep the order of SDL's controller button
      // enum.
      e.cbutton.button = static_cast<Uint8>(code - KeyCode::PadA);
      e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    } else {
      e.type = SDL_CONTROLLERAXISMOTION;
      e.caxis.which = 0;
      const bool negative = code == KeyCode::PadStickLeft || code == KeyCode::PadStickUp;
      e.caxis.axis = code == KeyCode::PadStickLeft || code == KeyCode::PadStickRight ? SDL_CONTROLLER_AXIS_LEFTX
                     : code == KeyCode::PadStickUp || code == KeyCode::PadStickDown  ? SDL_CONTROLLER_AXIS_LEFTY
                     : code == KeyCode::PadLeftTrigger                               ? SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                                                     : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
      // SDL's vertical stick axis grows downwards, so up is negative just like left. Triggers rest
      // at 0 and use only the positive half.
      e.caxis.value = static_cast<Sint16>(down ? (negative ? -32767 : 32767) : 0);
    }
  } else {
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window.window());
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sdlKeyFromGame(code);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  }
  SDL_PushEvent(&e);
}

}  // namespace

void EventInjection::pushPointer(GameWindow& window, const InputEvent& in) const {
  SDL_Event e{};
  glm::vec2 fraction = in.screen;
  if (in.isFinger()) {
    if (in.hasScreen) fingersAt_[in.pointer] = in.screen;
    else fraction = fingersAt_[in.pointer];
  }
  const glm::vec2 at = windowPoint(window, fraction);
  if (in.isFinger()) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window.window(), &w, &h);
    e.type = in.kind == InputEvent::Kind::PointerDown ? SDL_FINGERDOWN
             : in.kind == InputEvent::Kind::PointerMove ? SDL_FINGERMOTION
                                                        : SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = in.pointer + 1;
    e.tfinger.windowID = SDL_GetWindowID(window.window());
    e.tfinger.pressure = 1;
    // SDL gives touch positions as fractions of the whole window, bars included, so the fraction
    // of the game area cannot be passed on as it is. With a 120 pixel bar on top of a window 960
    // high, the top edge of the game becomes 120 / 960 = 0.125.
    e.tfinger.x = at.x / static_cast<float>(w);
    e.tfinger.y = at.y / static_cast<float>(h);
    // Must come after the position has been read above; a later press with the same pointer starts
    // afresh.
    if (in.kind == InputEvent::Kind::PointerUp) fingersAt_.erase(in.pointer);
    SDL_PushEvent(&e);
    return;
  }
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  if (in.kind == InputEvent::Kind::PointerMove) {
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window.window());
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.type = in.kind == InputEvent::Kind::PointerDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(window.window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = in.kind == InputEvent::Kind::PointerDown ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

std::optional<EventInjection> EventInjection::load(const std::string& file, std::string& error) {
  std::optional<Replay> replay = Replay::load(file, error);
  if (!replay) return std::nullopt;
  for (const auto& [frame, events] : replay->frames)
    for (const InputEvent& e : events) {
      // A finger may lack a position, since pushPointer recalls its last one; a mouse event
      // without one has nothing to fall back on.
      const bool named = e.isPointer() && !e.hasScreen && !e.isFinger();
      const bool action = e.kind == InputEvent::Kind::ActionPress || e.kind == InputEvent::Kind::ActionRelease;
      if (named || action) {
        error = file + ": frame " + std::to_string(frame) +
                ": only device events can be pushed (keys, buttons, pointer positions, fingers)";
        return std::nullopt;
      }
    }
  EventInjection out;
  out.events_ = std::move(*replay);
  return out;
}

void EventInjection::push(std::int64_t frame, GameWindow& window) const {
  auto it = events_.frames.find(frame);
  if (it == events_.frames.end()) return;
  for (const InputEvent& e : it->second) {
    if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp)
      pushKey(window, e.code, e.kind == InputEvent::Kind::KeyDown);
    else
      pushPointer(window, e);
  }
}

}  // namespace ashblade
