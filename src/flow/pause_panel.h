#pragma once
// The pause menu of a level: shows its panel exactly while the game is paused (MenuManager's
// GamePause), and hides the pause button meanwhile. Pausing and resuming themselves are the
// menu controller's (its buttons and the Escape key). When the player's attention goes elsewhere
// (the window loses focus, the phone sends the app to the background) a running level pauses
// just as by its pause button, so nothing happens to the hero meanwhile; coming back leaves it
// paused until the player resumes.

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class PausePanel : public Component {
 public:
  /// Shown while paused.
  Ref<SceneObject> panel;
  /// Shown while running; may be empty.
  Ref<SceneObject> pauseButton;

  void onStart() override { follow(); }
  // After the frame updates and the UI, so that a pause from any input shows in its own frame.
  void onLateUpdate() override { follow(); }
  void onApplicationFocus(bool focused) override;

  static void describe(TypeBuilder<PausePanel>& t);

 private:
  void follow();
};

}  // namespace ashblade
