#pragma once
// Scatters star clones over the screen: from the moment the scene starts, one clone of `star` at
// a random pixel of the screen (at half the main camera's far distance), turned by a random angle
// about the view axis, then one more every 1.5 seconds for as long as the component exists.

#include "platform/reflect/type_builder_fwd.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace ashblade {

class SpawnStar : public Component {
 public:
  /// The star to clone; it carries StarAnim.
  Template star;

  void onStart() override;

  static void describe(TypeBuilder<SpawnStar>& t);

 private:
  Routine spawn();
};

}  // namespace ashblade
