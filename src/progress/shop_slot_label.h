#pragma once
// The name of a shop slot over its dropdown, with what the slot costs: "Ears  250", or
// "Ears  owned" once it is bought (every option of a bought slot is free).

#include <string>

#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class ShopSlotLabel : public Component {
 public:
  /// Slot number (the shop's slot table).
  int slot = 0;
  /// What the slot is called ("Ears").
  std::string title;

  void onUpdate() override;

  static void describe(TypeBuilder<ShopSlotLabel>& t);
};

}  // namespace ashblade
