#pragma once
// Turns SDL device events into the game's input (Runtime::input().queue), for the next frame.
// What the keys and buttons then do is the input's action map (platform/input/action_map.h);
// here they are only named:
//   keyboard        key down/up by the game's key codes (key repeat ignored); Alt+Enter comes as
//                   F11 (the fullscreen key) rather than as Return;
//   mouse           the left button is the mouse pointer pressed, dragged and released at its
//                   logical screen position (top-left origin) and key Mouse0; the right button is
//                   key Mouse1, the middle one Mouse2. SDL's mouse copies of touches are ignored:
//                   the fingers carry them;
//   touch           each finger is a pointer of its own, numbered from 0 in the order fingers
//                   touch (the lowest free number), pressed, moved and lifted at its logical
//                   screen position (SDL's renderer reports fingers as 0..1 across the drawn,
//                   letterboxed game area);
//   game controller buttons as the Pad* codes, the left stick as PadStick* past half way (let go
//                   near the centre), the triggers as PadLeftTrigger / PadRightTrigger; several
//                   controllers may be in use, and one that is connected or removed while the
//                   game runs is taken in or let go;
//   focus           losing the window's focus or going to the background releases everything
//                   held (keys, buttons, the mouse, every finger), then applicationFocusChanged
//                   (false); regaining it calls it with true.

#include <map>
#include <set>
#include <utility>

#include <glm/vec2.hpp>
#include <SDL.h>

namespace ashblade {

class Runtime;

class DeviceInput {
 public:
  /// Stick and trigger travel (of 1) that presses a direction, and the one below which it is
  /// released.
  static constexpr float kStickPress = 0.5f;
  static constexpr float kStickRelease = 0.3f;

  explicit DeviceInput(Runtime& runtime) : runtime_(runtime) {}
  ~DeviceInput();
  DeviceInput(const DeviceInput&) = delete;
  DeviceInput& operator=(const DeviceInput&) = delete;

  enum class Result { Used, Ignored, Close };
  /// Handles one event; Close when it asks the application to end (window closed, quit).
  Result handle(const SDL_Event& event);

  /// Game controllers open now.
  int controllerCount() const { return static_cast<int>(controllers_.size()); }

 private:
  void key(int code, bool down);
  void padCode(SDL_JoystickID pad, int code, bool down);
  void releasePad(SDL_JoystickID pad);
  void releaseEverything();
  void focus(bool focused);
  Result controllerButton(const SDL_ControllerButtonEvent& e);
  Result controllerAxis(const SDL_ControllerAxisEvent& e);
  Result finger(const SDL_TouchFingerEvent& e);
  glm::vec2 touchPoint(float x, float y) const;

  Runtime& runtime_;
  bool focused_ = true;
  std::set<int> heldKeys_;
  bool altEnter_ = false;  // Return went down with Alt held, and came as F11
  bool mouseHeld_ = false;
  glm::vec2 mouseAt_{0, 0};
  struct Finger {
    int number;
    glm::vec2 at;
  };
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, Finger> fingers_;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::map<SDL_JoystickID, std::set<int>> padHeld_;  // codes each controller holds
  std::map<int, int> padHolders_;                   // code -> controllers holding it
};

}  // namespace ashblade
