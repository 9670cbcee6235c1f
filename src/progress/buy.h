#pragma once
// A price tag that scenes may carry on shop items; nothing in the game reads it.

#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class buy : public Component {
 public:
  int price = 0;

  static void describe(TypeBuilder<buy>& t);
};

}  // namespace ashblade
