#pragma once
// The menu controller of a scene with menus (pause menu, level-won and game-over screens, level
// select): pause and resume, restart the current level, record an unlocked level, go to the shop,
// quit. The level number and the pending win travel between scenes in its class-wide values.
// The game is paused only where a pause panel shows it: Escape pauses a level and does nothing in
// the menus, and a menu scene that starts while a pause is carried in ends it.

#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class MenuManager : public Component {
 public:
  /// Class-wide values: one copy for the whole run of the application.
  struct Shared {
    /// Pause ran more recently than Resume.
    bool GamePause = false;
    /// The menu controller of the most recently started scene; never cleared.
    Ref<MenuManager> me;
    /// A level has been won and its unlock not yet recorded.
    bool _nextLevel = false;
    /// The current level number, which is also the build index of its scene.
    int Level = 1;
  };
  static Shared& shared();

  // Instance fields, in declaration order.
  Ref<AudioSource> audioButtonclick;
  /// The hero stays hidden while this scene runs.
  bool GameOver = false;
  /// "levelReached" when this scene started (0 when absent).
  int levelSave = 0;

  void Pause();
  void Resume();
  void Restart();
  void LoadMenu();
  void QuitGame();
  void NextLevel();
  void MenuSaveNextLevel();
  void AudioPlay();

  /// The scene has a pause panel to show a pause with.
  bool canShowPause() const;

  void onStart() override;
  void onUpdate() override;

  static void describe(TypeBuilder<MenuManager>& t);
};

}  // namespace ashblade
