#pragma once
// Makes the first collider of its object transparent to the hero's body capsule for the whole
// level, once. Enemies and the hero's other colliders still meet it.
//
// It acts when it is created if it can; the physics world only takes such a request for
// colliders that have joined the simulation, and the hero fills in its capsule at its own set-up,
// so until both hold it tries again before each physics step (at the latest from the second
// step of the level on).

#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class IgnoreCapsule : public Component {
 public:
  void onCreate() override { tryIgnore(); }
  void onFixedUpdate() override {
    if (!done_) tryIgnore();
  }

 private:
  void tryIgnore();
  bool done_ = false;
};

}  // namespace ashblade
