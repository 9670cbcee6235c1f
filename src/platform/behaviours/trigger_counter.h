#pragma once
// Counts the colliders that enter its object's trigger area and shows the count in a text.
// Used by the engine's demo scene and handy for testing level triggers by eye.

#include <string>

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace ashblade {

class TriggerCounter : public Component {
 public:
  /// Shows "<label><count>"; may be empty.
  Ref<Text> display;
  std::string label = "Entries: ";
  int count = 0;

  void onStart() override { show(); }
  void onTriggerEnter(Collider& other) override;

  static void describe(TypeBuilder<TriggerCounter>& t);

 private:
  void show();
};

}  // namespace ashblade
