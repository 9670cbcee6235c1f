#pragma once
// Pulses the green of the outline on its object: green = PingPong(game time, 1), sweeping
// 0 -> 1 -> 0 every 2 seconds; red, blue and alpha stay.

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/outline.h"

namespace ashblade {

class ColorChange : public Component {
 public:
  /// The outline whose colour pulses, taken from the same object when the scene starts.
  Ref<Outline> oLine;

  void onStart() override;
  void onUpdate() override;

  static void describe(TypeBuilder<ColorChange>& t);
};

}  // namespace ashblade
