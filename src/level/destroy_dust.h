#pragma once
// A short-lived effect clone: removes its own object 0.1 seconds after it starts.

#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class DestroyDust : public Component {
 public:
  void onStart() override;
};

}  // namespace ashblade
