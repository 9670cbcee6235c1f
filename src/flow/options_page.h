#pragma once
// The options page (templates/options_page.json): tabs for the controls, the on-screen buttons,
// sound and screen, and the controls help, and a Back button that is also Escape and the
// gamepad's B. It is the scene "Options" when opened from the title, and opens over the screen
// when opened from the shop or a paused level, so nothing there is lost; Back then closes it.
//
// OptionsEntry is the button that opens it.

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ashblade {

class OptionsPage : public Component {
 public:
  struct Shared {
    /// The scene Back returns to from the Options scene.
    std::string returnScene = "Title";
  };
  static Shared& shared();

  /// One object per tab, shown one at a time.
  std::vector<Ref<SceneObject>> sections;
  /// The tab buttons' pictures, in the same order; the open tab's is lit.
  std::vector<Ref<Image>> tabs;
  Ref<Text> fullscreenLabel;
  /// Menu click sound; may be empty.
  Ref<AudioSource> click;
  /// Opened over another screen: Back closes it instead of loading a scene.
  bool overlay = false;

  void onStart() override;
  void onUpdate() override;

  void ShowSection(int index);
  void Back();
  void ToggleFullscreen();
  void Click();
  int shownSection() const { return shown_; }

  static void describe(TypeBuilder<OptionsPage>& t);

 private:
  int shown_ = 0;
};

class OptionsEntry : public Component {
 public:
  /// The page to open over the screen (with `overlay`).
  Template page;
  /// Open the page over this screen rather than going to the Options scene.
  bool overlay = false;

  void Open();

  static void describe(TypeBuilder<OptionsEntry>& t);
};

}  // namespace ashblade
