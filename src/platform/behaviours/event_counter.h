#pragma once
// Counts calls of its operations "Count" (from animation events or buttons) and "Reset", and
// shows the count in a text. Used by the engine's demo scene.

#include <string>

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace ashblade {

class EventCounter : public Component {
 public:
  Ref<Text> display;  // may be empty
  std::string label = "Events: ";
  int count = 0;

  void Count() {
    ++count;
    show();
  }
  void Reset() {
    count = 0;
    show();
  }
  /// Shows the chosen option index, for a dropdown's change notification.
  void Choose(int index) {
    if (Text* t = display.get()) t->setText(label + "option " + std::to_string(index));
  }
  void onStart() override { show(); }

  static void describe(TypeBuilder<EventCounter>& t);

 private:
  void show() {
    if (Text* t = display.get()) t->setText(label + std::to_string(count));
  }
};

}  // namespace ashblade
