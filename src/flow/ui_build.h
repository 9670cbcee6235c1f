#pragma once
// Small helpers for menus that build their rows in code from data (the controls table, the help
// lists, the button-layout preview): a box, a label and a button in the look of the game's menus.
// Positions are reference pixels inside the parent's rectangle (origin bottom-left, y up).

#include <string>

#include <glm/vec2.hpp>

#include "platform/core/color.h"
#include "platform/render/painter.h"

namespace ashblade {

class Button;
class SceneObject;
class Text;

namespace uibuild {

/// An object with a UiRect anchored at the parent's bottom-left corner, spanning `min`..`max`.
SceneObject& box(SceneObject& parent, const std::string& name, glm::vec2 min, glm::vec2 max);
/// A line of text filling `at` (an object made by box()).
Text& label(SceneObject& at, const std::string& text, int fontSize, Color color, TextAlign align = TextAlign::Left);
/// A cream menu cell that can be clicked, with its text as the child "Label".
Button& cell(SceneObject& at, int fontSize);
/// The text of a cell().
Text& cellText(SceneObject& cell);

inline const Color kInk{0.24f, 0.13f, 0.05f, 1};       // dark brown text on cream
inline const Color kCream{1, 0.95f, 0.85f, 1};         // light text on the brown boards
inline const Color kWarning{0.75f, 0.05f, 0.05f, 1};   // a conflict, on cream

}  // namespace uibuild
}  // namespace ashblade
