#pragma once
// Hides the listed objects when its scene starts: parts of the hero that a screen must not
// show, such as the on-screen buttons and the health bar in the shop (leaving the shop for a
// level shows them again).

#include <vector>

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class StartHidden : public Component {
 public:
  std::vector<Ref<SceneObject>> objects;

  void onStart() override {
    for (const Ref<SceneObject>& o : objects) o->setActive(false);
  }

  static void describe(TypeBuilder<StartHidden>& t);
};

}  // namespace ashblade
