#pragma once
// Slides a screen element into place by a fixed step per frame (not per second). Vertical mode
// (`TwoD`): both layout offsets move up by `speed` until the lower offset's y equals `checkpos`
// exactly. Horizontal mode: the world x grows by `speed` while it is below 0.

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_rect.h"

namespace ashblade {

class Skroll : public Component {
 public:
  /// The sliding rectangle, taken from the same object when the scene starts.
  Ref<UiRect> rec;
  /// true: slide vertically through the layout offsets; false: horizontally through world x.
  bool TwoD = false;
  /// Step per frame: layout units (vertical) or world units (horizontal).
  float speed = 5;
  /// Vertical mode: the lower offset's y at which the slide stops.
  float checkpos = 0;

  void onStart() override;
  void onUpdate() override;

  static void describe(TypeBuilder<Skroll>& t);
};

}  // namespace ashblade
