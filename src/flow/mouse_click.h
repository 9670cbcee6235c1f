#pragma once
// Carried by clickable objects in the scenes; a press on it does nothing.

#include "platform/scene/component.h"

namespace ashblade {

class MouseClick : public Component {
 public:
  void onPointerDown() override {}
};

}  // namespace ashblade
