#pragma once
// The on-screen game buttons as the player laid them out (ButtonLayout: size, opacity and where
// each was moved), and the editor of that layout on the options page.
//
// ScreenButtons sits on the object that holds the hero's on-screen buttons and places them by the
// layout. While the player uses a gamepad they are hidden (see-through, so the gamepad, which
// works them through their actions, still does); the first touch or click brings them back.
//
// ButtonsLayoutPanel shows the buttons on a small picture of a level; each can be dragged to a
// new place (LayoutPiece), and sliders set their size and opacity. Changes are kept at once.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "flow/player_options.h"
#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace ashblade {

/// One on-screen button as the hero's layout authors it.
struct ButtonPlace {
  std::string name;
  glm::vec2 anchor{0, 0};         // the screen corner it hangs from (anchorMin)
  glm::vec2 min{0, 0}, max{0, 0};  // offsets from that corner, reference pixels
  std::string image;
  float alpha = 1;
};

/// The reference screen the layout is made for.
inline constexpr glm::vec2 kLayoutScreen{1280, 592};

/// The on-screen buttons under the hero template's "Hud/Buttons".
std::vector<ButtonPlace> buttonPlacesIn(const TemplateAsset& hero);
/// `offset` kept so that the button, at `sizePercent`, stays wholly on the reference screen.
glm::vec2 clampedOffset(const ButtonPlace& place, int sizePercent, glm::vec2 offset);
/// The offsets (min, max) the button gets under the layout.
std::pair<glm::vec2, glm::vec2> placedRect(const ButtonPlace& place, const ButtonLayout& layout);

class ScreenButtons : public Component {
 public:
  void onCreate() override;
  void onEnable() override { appliedGeneration_ = -1; }
  void onUpdate() override;
  bool hidden() const { return hidden_; }

  static void describe(TypeBuilder<ScreenButtons>&);

 private:
  void apply();
  struct Placed {
    ButtonPlace place;
    Ref<SceneObject> object;
  };
  std::vector<Placed> buttons_;
  int appliedGeneration_ = -1;
  bool hidden_ = false;
  bool appliedHidden_ = false;
};

class ButtonsLayoutPanel : public Component {
 public:
  /// The hero template whose on-screen buttons are laid out.
  Template hud;
  /// The picture of a level the pieces sit on (an object with a UiRect, proportioned like the
  /// screen).
  Ref<SceneObject> preview;
  Ref<Slider> size;
  Ref<Slider> opacity;
  Ref<Text> sizeText;
  Ref<Text> opacityText;

  void onStart() override;
  void onUpdate() override;

  void SetSize(float percent);
  void SetOpacity(float percent);
  void ResetLayout();

  /// Moves the named button by `delta` reference pixels of the screen (a drag).
  void moveBy(const std::string& name, glm::vec2 delta);
  /// Reference pixels of the screen per reference pixel of the preview.
  float screenPerPreview() const;

  static void describe(TypeBuilder<ButtonsLayoutPanel>& t);

 private:
  void refresh();
  std::vector<ButtonPlace> places_;
  std::vector<Ref<SceneObject>> pieces_;
  int shownGeneration_ = -1;
};

/// A button on the layout preview: dragging it moves the real one.
class LayoutPiece : public Component {
 public:
  Ref<ButtonsLayoutPanel> panel;
  std::string button;

  void onPointerDown() override;
  void onPointerDrag() override;

  static void describe(TypeBuilder<LayoutPiece>&);

 private:
  glm::vec2 last_{0, 0};
  bool dragging_ = false;
};

}  // namespace ashblade
