#pragma once
// Turns SDL device events into the game's input (Runtime::input().queue), for the next frame:
//   keyboard        key down/up by the game's key codes (key repeat ignored); Left/Right arrows
//                   and A/D also press and release the on-screen actions "left"/"right";
//   mouse           the left button is a pointer press/release at its logical screen position
//                   (top-left origin) and key Mouse0; the right button is key Mouse1, the
//                   middle one Mouse2;
//   touch           each finger is a pointer press/release at its logical screen position (SDL's
//                   renderer reports fingers as 0..1 across the drawn, letterboxed game area);
//   game controller d-pad or left stick -> "left"/"right", A -> "jump", X -> "attack",
//                   B -> "dash", Y -> "cast", Start -> key Escape;
//   focus           losing the window's focus or going to the background releases everything
//                   held, then applicationFocusChanged(false); regaining it calls it with true.
// An action held through several sources (arrow and A, stick and d-pad) is pressed by the first
// and released by the last.

#include <map>
#include <set>
#include <string>

#include <glm/vec2.hpp>
#include <SDL.h>

namespace ashblade {

class Runtime;

class DeviceInput {
 public:
  /// Left stick deflection (of 1) that presses a direction, and the one below which it is released.
  static constexpr float kStickPress = 0.5f;
  static constexpr float kStickRelease = 0.3f;

  explicit DeviceInput(Runtime& runtime) : runtime_(runtime) {}
  ~DeviceInput();
  DeviceInput(const DeviceInput&) = delete;
  DeviceInput& operator=(const DeviceInput&) = delete;

  enum class Result { Used, Ignored, Close };
  /// Handles one event; Close when it asks the application to end (window closed, quit).
  Result handle(const SDL_Event& event);

 private:
  void key(int code, bool down);
  void hold(const std::string& action, const std::string& source, bool down);
  void releaseSource(const std::string& sourcePrefix);
  void releaseEverything();
  void focus(bool focused);
  Result controllerButton(const SDL_ControllerButtonEvent& e);
  Result controllerAxis(const SDL_ControllerAxisEvent& e);
  glm::vec2 touchPoint(float x, float y) const;

  Runtime& runtime_;
  bool focused_ = true;
  std::set<int> heldKeys_;
  std::map<std::string, std::set<std::string>> actionSources_;  // action -> sources holding it
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::map<SDL_JoystickID, int> stick_;  // -1 left, 0 centre, 1 right
};

}  // namespace ashblade
