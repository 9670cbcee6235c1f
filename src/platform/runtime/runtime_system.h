#pragma once
// An engine service that hooks into the frame loop (physics, animation, audio, drawing). Systems
// run in the order they were added. None of these hooks may destroy objects immediately; use
// Runtime::destroy, which waits for the end of the frame.

#include <glm/vec2.hpp>

namespace ashblade {

class Input;
class Painter;
class SceneObject;
struct SceneDocument;

class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;

  /// Once per frame when its input has arrived, before any physics step or frame update: a system
  /// takes the keys that belong to it now (Input::consumeKey), so that the game does not also
  /// act on them (a video overlay closing on the back key, an open list closing). Called in the
  /// reverse of the order systems were added, as pick() is: what is drawn on top comes first.
  virtual void claimInput(Input& /*input*/) {}
  /// Once per fixed step, after every onFixedUpdate of that step (the physics step).
  virtual void fixedStep(float /*dt*/) {}
  /// Once per frame after the frame updates and timed routines (animation).
  virtual void frameUpdate(float /*dt*/) {}
  /// Once per frame after the late updates (drawing, audio).
  virtual void render() {}
  /// A scene file was loaded; `scene` is its whole JSON (systems read their own settings).
  virtual void sceneLoaded(const SceneDocument& /*scene*/) {}
  /// `object` is being destroyed now (its components still exist).
  virtual void objectDestroyed(SceneObject& /*object*/) {}
  /// Draws on top of the world (UI). Called by the renderer after the world, in system order.
  virtual void drawOverlay(Painter& /*painter*/) {}
  /// The topmost object under a screen point that takes pointer presses, or nullptr.
  virtual SceneObject* pick(glm::vec2 /*screen*/) { return nullptr; }
  /// Something this system shows covers the game and takes every key and press (a video), so
  /// menus below it do not answer keys meanwhile.
  virtual bool takesAllInput() const { return false; }
};

}  // namespace ashblade
