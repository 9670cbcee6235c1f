#pragma once
// Carried by ad placeholders in the scenes; its start and frame steps do nothing.

#include "platform/scene/component.h"

namespace ashblade {

class Ad : public Component {
 public:
  void onStart() override {}
  void onUpdate() override {}
};

}  // namespace ashblade
