/*
 * Scales an object while it is pressed and passes scene names on to the scene loader.
 */
#include "flow/button_click.h"

#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {
constexpr float kPressedScale = 1.21f;
}  // namespace

// Sets a fixed scale instead of multiplying, so repeated presses do not add up.
void ButtonClick::onPointerDown() { transform().setLocalScale({kPressedScale, kPressedScale, kPressedScale}); }

void ButtonClick::onPointerUp() { transform().setLocalScale({1, 1, 1}); }

void ButtonClick::LoadLevael(std::string levelName) { runtime().scenes().loadScene(levelName); }

}  // namespace ashblade
