#pragma once
// Fixes the frame pacing when its scene starts: one vertical blank per frame and a target of 61
// frames per second. Both settings stay in force after the scene is left.

#include "platform/scene/component.h"

namespace ashblade {

class OptimTest : public Component {
 public:
  void onStart() override;
};

}  // namespace ashblade
