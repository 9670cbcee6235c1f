#pragma once
// Pressed-in feel for a clickable object: it grows while the pointer holds it and is set back to
// scale 1 on release (outright, so an object authored at another scale ends at 1). Also offers
// controls a scene load by name.

#include <string>

#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class ButtonClick : public Component {
 public:
  void onPointerDown() override;
  void onPointerUp() override;

  /// Loads the named scene (after this frame).
  void LoadLevael(std::string levelName);

  static void describe(TypeBuilder<ButtonClick>& t);
};

}  // namespace ashblade
